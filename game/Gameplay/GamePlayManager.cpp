#include "game/Gameplay/GamePlayManager.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"

void GamePlayManager::OnLevelLoad() {
    showTutorial->Raise();
    _isLevelLoaded = true;
}

void GamePlayManager::OnUpdate() {
    // A touch that lands on a button is the button's (the pause button, say), not a start.
    const engine::Input& input = world().input();
    if (input.PointerWentDown() && _isLevelLoaded && !isGamePlayStarted->Value() &&
        LevelInSight() && !engine::Button::AnyAt(world(), input.touches().front().position)) {
        hideTutorial->Raise();
        isGamePlayStarted->SetValue(true);
        _isLevelLoaded = false;
    }
}

bool GamePlayManager::LevelInSight() const {
    const auto raised = [](const engine::SharedVar<bool>* flag) {
        return flag != nullptr && flag->Value();
    };
    return !raised(isPauseOpen) && !raised(isScreenCovered);
}
