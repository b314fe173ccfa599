#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/shared/CallbackList.h"
#include "engine/shared/EventRef.h"
#include "engine/shared/ValueRef.h"

// Owns the player's level and shows one visual per stage of `evolveEvery` levels: stage 0 is
// levels 1 .. evolveEvery. Stages past the last visual keep showing the last one.
class EvolutionManager : public engine::Behaviour {
public:
    // One visual per stage, stage 0 first; at least one.
    std::vector<engine::Ref<engine::Scenode>> levelsScenodes;
    // Levels per stage; at least 1.
    engine::ValueRef<int> evolveEvery;
    // The player's level; never below 1 once computed.
    engine::ValueRef<int> currentLevel;
    engine::ValueRef<int> baseLevel;
    // The stage of currentLevel, not limited to the visuals' count; -1 between a level load
    // and the stage being applied again.
    engine::ValueRef<int> currentEvolutionIndex;
    // The index of the visual shown, each time a stage is applied.
    engine::EventRef<int> onEvolutionIndexChanged;
    // The new level, after every change.
    engine::EventRef<int> onLevelChanged;
    // Played on every stage change except the very first stage shown in this behaviour's life.
    engine::CallbackList<> evolutionFX;
    engine::Ref<engine::Scenode> currentObject;

    // Starts the level count again from baseLevel.
    void OnLevelLoad();
    // `level` is a signed change added to the player's level, not a level.
    void OnLevelChanged(int level);
    // Shows the visual of currentEvolutionIndex and announces it.
    void OnEvolutionIndex();
    // Shows the visual of an absolute level; no state, event or effect is touched.
    void UpdateVisualOffline(int level);
    // Undoes the finale's growth of the visuals.
    void ResetObjects();
    // The visual shown, not a number.
    engine::Scenode* GetCurrentLevel() const;

private:
    int StageOf(int level) const;
    int VisualIndexOf(int stage) const;
    // Applies a stage only when it differs from the one held.
    void currentIndex(int stage);
    void DisableALlObjects();
    void Show(int visualIndex);

    bool isFirstTime = false;
};
