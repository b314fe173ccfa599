/*
 * Builds a level flow over named but otherwise empty levels and logs, by frame, what it requests
 * and loads. The constructor fills the level set and the skippable indices, prepares the world,
 * registers its listeners and only then creates the flow. Tests step it with Frames or Touch and
 * read the logs or LevelName.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "engine/scene/World.h"
#include "engine/shared/AssetRegistry.h"
#include "game/Assets/GameAssets.h"
#include "game/Composition/LevelFlowComposition.h"
#include "support/TempDir.h"

// The real level loop over `levelCount` empty levels, on a settings folder that can be
// shared by a later fixture to play a restart.
struct FlowFixture {
    explicit FlowFixture(int levelCount, std::vector<int> skippable = {},
                         LevelFlowComposition::Options options = {},
                         const std::filesystem::path& dataDir = {})
        : settings(dataDir.empty() ? tempDir.path() : dataDir), assets(registry) {
        for (int i = 0; i < levelCount; ++i) {
            engine::Template level;
            level.name = "Level " + std::to_string(i);
            assets.levelSet.Add(level);
        }
        for (int index : skippable) {
            assets.skippableLevels.Add(index);
        }
        world = std::make_unique<engine::World>();
        world->setSettings(&settings);
        world->input().SetScreenSize(720, 1280);
        // Registered before the flow exists, so a request raised during its construction is
        // recorded too. The listeners capture `this`, so the fixture must stay at one address.
        assets.requestLevel.Register([this](int index) {
            requests.push_back(index);
            requestFrames.push_back(world->time().frameCount());
        });
        assets.onLevelLoaded.Register(
            [this] { loadedFrames.push_back(world->time().frameCount()); });
        flow = std::make_unique<LevelFlowComposition>(*world, assets, options);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Frame(1.0f / 60.0f);
            // Touches are dropped after each frame, so one set before the call reaches the first
            // frame only.
            world->input().ClearTouches();
        }
    }
    void Touch() {
        engine::Touch touch;
        touch.position = {360, 300};
        touch.phase = engine::TouchPhase::Began;
        world->input().SetTouches({touch});
        world->Frame(1.0f / 60.0f);
        world->input().ClearTouches();
    }
    std::string LevelName() const {
        // Null while no level object is current, which gives an empty name.
        engine::Scenode* level = assets.currentLevelObject.Value().Get();
        return level ? level->name() : "";
    }

    // Declared before settings, whose initializer reads its path when no dataDir is given.
    TempDir tempDir;
    engine::SettingsStore settings;
    engine::AssetRegistry registry;
    GameAssets assets;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<LevelFlowComposition> flow;
    // Entry i here and entry i of requestFrames belong to the same request.
    std::vector<int> requests;
    std::vector<long> requestFrames;
    std::vector<long> loadedFrames;
};
