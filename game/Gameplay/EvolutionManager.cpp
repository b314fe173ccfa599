/*
 * Turns a level into a stage and a stage into a visual, and announces the results. A level change
 * passes through currentIndex, which applies the stage only if it differs, and the level event is
 * raised last, after the visual has switched. A level load takes the same path with a change of 0.
 */
#include "game/Gameplay/EvolutionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Vec3.h"

void EvolutionManager::OnLevelLoad() {
    // -1 matches no stage, so the stage is applied again whatever it is; setting the piece back
    // is nothing to celebrate.
    currentEvolutionIndex.SetValue(-1);
    isFirstTime = false;
    currentLevel.SetValue(baseLevel.Value());
    OnLevelChanged(0);
}

void EvolutionManager::OnLevelChanged(int level) {
    currentLevel.SetValue(std::max(1, currentLevel.Value() + level));
    currentIndex(StageOf(currentLevel.Value()));
    onLevelChanged.Raise(currentLevel.Value());
}

void EvolutionManager::OnEvolutionIndex() {
    const int shown = VisualIndexOf(currentEvolutionIndex.Value());
    Show(shown);
    currentObject = levelsScenodes[static_cast<std::size_t>(shown)];
    onEvolutionIndexChanged.Raise(shown);
    if (isFirstTime) {
        evolutionFX.Invoke();
    }
    isFirstTime = true;
}

void EvolutionManager::UpdateVisualOffline(int level) {
    // currentObject is not updated, so GetCurrentLevel still returns the visual of the last
    // applied stage.
    Show(VisualIndexOf(StageOf(level)));
}

void EvolutionManager::ResetObjects() {
    for (const auto& visual : levelsScenodes) {
        visual->transform().setLocalScale(engine::Vec3::One());
    }
}

engine::Scenode* EvolutionManager::GetCurrentLevel() const {
    return currentObject.Get();
}

int EvolutionManager::StageOf(int level) const {
    // Rounding up and subtracting 1 keeps a full group together: with 5 levels per stage, level 5
    // gives 0 and level 6 gives 1. The float casts matter, as integer division would drop the
    // fraction before ceil sees it.
    return static_cast<int>(
               std::ceil(static_cast<float>(level) / static_cast<float>(evolveEvery.Value()))) -
           1;
}

int EvolutionManager::VisualIndexOf(int stage) const {
    return std::clamp(stage, 0, static_cast<int>(levelsScenodes.size()) - 1);
}

void EvolutionManager::currentIndex(int stage) {
    if (stage == currentEvolutionIndex.Value()) {
        return;
    }
    currentEvolutionIndex.SetValue(stage);
    OnEvolutionIndex();
}

void EvolutionManager::DisableALlObjects() {
    for (const auto& visual : levelsScenodes) {
        visual->SetActive(false);
    }
}

void EvolutionManager::Show(int visualIndex) {
    // Hiding everything first leaves one visual active, whichever was shown before.
    DisableALlObjects();
    levelsScenodes[static_cast<std::size_t>(visualIndex)]->SetActive(true);
}
