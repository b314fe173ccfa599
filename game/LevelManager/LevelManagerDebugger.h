#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedList.h"
#include "engine/shared/ValueRef.h"
#include "game/LevelManager/LevelSaveManager.h"

namespace Brevane::LevelManager {

// The level manager root: hands the level set to the store and the loader below it, then
// drives the level requests.
class LevelManagerDebugger : public engine::Behaviour {
public:
    engine::SharedList<engine::Template>* levelSet = nullptr;
    engine::ValueRef<int> currentLevel;
    engine::EventChannel<int>* requestLevel = nullptr;
    engine::EventChannel<>* unlockedNewLevel = nullptr;
    engine::SharedList<int>* skippableLevelsIndex = nullptr;
    bool forceLevel = false;
    int forceLevelIndex = 0;
    LevelSaveManager* saveManager = nullptr;

    void NextLevelRaise();
    void ReloadLevelRaise();

protected:
    void OnStart() override;
};

}  // namespace Brevane::LevelManager
