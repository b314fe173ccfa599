#pragma once

#include "engine/scene/World.h"
#include "game/Analytics/TavroAdapter.h"
#include "game/Assets/GameAssets.h"
#include "game/Gameplay/GameManager.h"
#include "game/Gameplay/GamePlayManager.h"
#include "game/LevelManager/LevelLoaderAsync.h"
#include "game/LevelManager/LevelManagerDebugger.h"
#include "game/LevelManager/LevelSaveManager.h"
#include "game/Presentation/LevelAdvance.h"
#include "game/UI/UIPauseMenuReload.h"

// The level loop's objects and the bindings between them: which channel reaches which
// handler. The behaviours themselves know only their channels.
struct LevelFlowComposition {
    struct Options {
        bool forceLevel = false;
        int forceLevelIndex = 0;
        // Move on (or replay) by itself after a level's end, for runs where nobody presses the
        // end panels' buttons (headless, the built-in player).
        bool autoAdvance = true;
    };

    LevelFlowComposition(engine::World& world, GameAssets& assets, const Options& options);

    Brevane::LevelManager::LevelManagerDebugger* levelManager = nullptr;
    Brevane::LevelManager::LevelSaveManager* saveManager = nullptr;
    Brevane::LevelManager::LevelLoaderAsync* loader = nullptr;
    GameManager* gameManager = nullptr;
    GamePlayManager* gamePlayManager = nullptr;
    UIPauseMenuReload* pauseMenuReload = nullptr;
    LevelAdvance* advance = nullptr;
    Brevane::TavroAdapter* analytics = nullptr;

private:
    void Create(engine::World& world, GameAssets& assets, const Options& options);
    void Wire(GameAssets& assets);
};
