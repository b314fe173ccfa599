#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Template.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedList.h"
#include "engine/shared/SharedVar.h"

namespace Brevane::LevelManager {

// Replaces the level object: destroys the one in the scene, makes a fresh copy of the
// requested level template a frame later, and raises onLevelLoaded once it has been through
// one frame.
class LevelLoaderAsync : public engine::Behaviour {
public:
    engine::SharedList<engine::Template>* levelSet = nullptr;
    engine::EventChannel<>* onLevelLoaded = nullptr;
    engine::SharedVar<engine::Ref<engine::Scenode>>* currentLevelObject = nullptr;
    bool waitSignalBeforeLoad = false;
    int levelToLoad = 0;

    void StartLoadingLevel(int levelIndex);
    void LoadAfterSignal();

private:
    void LoadLevel(int levelIndex);
    engine::Routine LoadRoutine(int levelIndex);

    engine::RoutineId _loading = 0;
};

}  // namespace Brevane::LevelManager
