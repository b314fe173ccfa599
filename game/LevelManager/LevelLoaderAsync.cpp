#include "game/LevelManager/LevelLoaderAsync.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Brevane::LevelManager {

void LevelLoaderAsync::StartLoadingLevel(int levelIndex) {
    if (waitSignalBeforeLoad) {
        levelToLoad = levelIndex;
        return;
    }
    LoadLevel(levelIndex);
}

void LevelLoaderAsync::LoadAfterSignal() {
    LoadLevel(levelToLoad);
}

void LevelLoaderAsync::LoadLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= levelSet->Count()) {
        engine::Log::Error("LevelLoaderAsync: level index " + std::to_string(levelIndex) +
                           " is outside the level set of " + std::to_string(levelSet->Count()) +
                           " levels; nothing loaded");
        return;
    }
    // The newest request wins: two loads under way would both leave a level in the scene.
    StopRoutine(_loading);
    _loading = StartRoutine(LoadRoutine(levelIndex));
}

engine::Routine LevelLoaderAsync::LoadRoutine(int levelIndex) {
    if (engine::Scenode* previous = currentLevelObject->Value().Get()) {
        world().Destroy(*previous);
        co_await engine::NextFrame{};
    }
    engine::Scenode& level = world().Instantiate((*levelSet)[levelIndex]);
    currentLevelObject->SetValue(engine::Ref<engine::Scenode>(level));
    co_await engine::NextFrame{};
    // What the level meets from here on depends on the level and the seed alone, not on what
    // was played before it.
    world().BeginPart(static_cast<std::uint32_t>(levelIndex));
    onLevelLoaded->Raise();
}

}  // namespace Brevane::LevelManager
