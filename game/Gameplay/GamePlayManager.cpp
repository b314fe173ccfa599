#include "game/Gameplay/GamePlayManager.h"

#include "engine/scene/World.h"

void GamePlayManager::OnLevelLoad() {
    showTutorial->Raise();
    _isLevelLoaded = true;
}

void GamePlayManager::OnUpdate() {
    // Any touch counts, even one on a button: the check does not look at what was touched.
    if (world().input().PointerWentDown() && _isLevelLoaded && !isGamePlayStarted->Value()) {
        hideTutorial->Raise();
        isGamePlayStarted->SetValue(true);
        _isLevelLoaded = false;
    }
}
