#pragma once

#include <filesystem>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/shared/AssetRegistry.h"
#include "game/Assets/GameAssets.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "game/Templates/LevelTemplates.h"
#include "game/Templates/PieceTemplates.h"

// What the game does with a level folder, minus the window: read the list and the level
// files, and for a set that passes, build every level object as the loader would and run a
// few frames of physics on it. A fault anywhere on that path is the fuzzer's find.
inline void LoadAndBuildLevels(const std::filesystem::path& folder) {
    LevelLibrary library;
    std::vector<std::string> problems;
    if (!library.Load(folder, problems)) {
        return;
    }
    engine::World world;
    world.AddSystem<engine::PhysicsWorld>();
    engine::AssetRegistry registry;
    GameAssets assets{registry};
    PieceTemplates pieces{assets.pieceColors};
    LevelTemplates templates{pieces, assets};
    templates.Fill(library, assets.levelSet, assets.skippableLevels);
    for (const engine::Template& level : assets.levelSet) {
        engine::Scenode& built = world.Instantiate(level);
        for (int frame = 0; frame < 3; ++frame) {
            world.Frame(1.0f / 60.0f);
        }
        world.Destroy(built);
        world.Frame(1.0f / 60.0f);
    }
}
