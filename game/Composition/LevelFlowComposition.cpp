/*
 * Creates the objects that run the level loop, hands them the shared channels and variables, and
 * connects channels to handlers. A level request goes to the loader, and its loaded channel then
 * prepares the game manager and the gameplay manager. Results come in as playerWon, playerLost or
 * bossWon; the game manager turns them into a win or a fail, which the saving and the automatic
 * advance listen to. Objects must be created before they are wired, and the saved progress is read
 * last.
 */
#include "game/Composition/LevelFlowComposition.h"

#include "engine/platform/SettingsStore.h"

using Brevane::LevelManager::LevelLoaderAsync;
using Brevane::LevelManager::LevelManagerDebugger;
using Brevane::LevelManager::LevelSaveManager;

LevelFlowComposition::LevelFlowComposition(engine::World& world, GameAssets& assets,
                                           const Options& options) {
    world.Build([&] { Create(world, assets, options); });
    Wire(assets);
    // The saved progress must be in the shared variables before any start-up step reads them.
    saveManager->LoadPlayerPref();
}

void LevelFlowComposition::Create(engine::World& world, GameAssets& assets,
                                  const Options& options) {
    engine::Scenode& root = world.CreateNode("LevelManager");
    levelManager = &root.AddComponent<LevelManagerDebugger>();
    levelManager->levelSet = &assets.levelSet;
    // Bound to the same variable the save manager fills, so the progress loaded at the end of the
    // constructor needs no further copying.
    levelManager->currentLevel = engine::ValueRef<int>(assets.levelIndex);
    levelManager->requestLevel = &assets.requestLevel;
    levelManager->unlockedNewLevel = &assets.unlockedNewLevel;
    levelManager->skippableLevelsIndex = &assets.skippableLevels;
    levelManager->forceLevel = options.forceLevel;
    levelManager->forceLevelIndex = options.forceLevelIndex;

    saveManager = &world.CreateNode("LevelSaveManager", &root).AddComponent<LevelSaveManager>();
    saveManager->dataLoaded = &assets.dataLoaded;
    saveManager->currentLevel = &assets.levelIndex;
    saveManager->levelsPlayed = &assets.levelsPlayed;

    loader = &world.CreateNode("LevelLoader", &root).AddComponent<LevelLoaderAsync>();
    loader->onLevelLoaded = &assets.onLevelLoaded;
    loader->currentLevelObject = &assets.currentLevelObject;

    engine::Scenode& managers = world.CreateNode("GameManager");
    gameManager = &managers.AddComponent<GameManager>();
    // The game manager's outgoing side. Wire feeds it the raw results, and the rest of the game
    // listens to these channels.
    gameManager->OnGameplayStart = &assets.onGameplayStart;
    gameManager->OnLevelWin = &assets.onLevelWin;
    gameManager->OnLevelFail = &assets.onLevelFail;
    gameManager->OnLevelRetry = &assets.onLevelRetry;

    gamePlayManager = &managers.AddComponent<GamePlayManager>();
    gamePlayManager->showTutorial = &assets.showTutorial;
    gamePlayManager->hideTutorial = &assets.hideTutorial;
    gamePlayManager->isGamePlayStarted = &assets.isGamePlayStarted;
    gamePlayManager->isPauseOpen = &assets.isPauseOpen;
    // Set by InterfaceComposition while NEXT or RETRY has the screen covered.
    gamePlayManager->isScreenCovered = &assets.isScreenCovered;

    pauseMenuReload = &world.CreateNode("PauseMenuReload").AddComponent<UIPauseMenuReload>();
    pauseMenuReload->reload = &assets.reload;

    analytics = &managers.AddComponent<Brevane::TavroAdapter>();
    // Named by the levels played, which keeps counting after the set wraps, so names never repeat.
    analytics->SetCurrentLevel(&assets.levelsPlayed);

    advance = &managers.AddComponent<LevelAdvance>();
    advance->levelManager = levelManager;
    advance->reload = &assets.reload;
    // Switched off rather than left out, so Wire can register its handlers without checking for
    // null.
    advance->setEnabled(options.autoAdvance);
}

void LevelFlowComposition::Wire(GameAssets& assets) {
    // The channel carries the index of the level to load.
    assets.requestLevel.Register(*loader, [this](int index) { loader->StartLoadingLevel(index); });
    // The flush must come last: it writes out what the two updates have just put in the store.
    assets.unlockedNewLevel.Register(*saveManager, [this] {
        saveManager->UpdatePlayerPref();
        saveManager->UpdatePlayerTotalLevel();
        // Progress a reload must not lose: written at once rather than after the store's delay.
        saveManager->world().settings().Flush();
    });
    assets.onLevelLoaded.Register(*gameManager, [this] { gameManager->OnLevelLoaded(); });
    assets.onLevelLoaded.Register(*gamePlayManager, [this] { gamePlayManager->OnLevelLoad(); });
    // One entry for every kind of replay: RETRY, the pause menu's RESTART and the automatic
    // advance all hold this channel.
    assets.reload.Register(*levelManager, [this] { levelManager->ReloadLevelRaise(); });
    assets.playerWon.Register(*gameManager, [this] { gameManager->LevelWin(); });
    assets.playerLost.Register(*gameManager, [this] { gameManager->LevelFail(); });
    // A boss that wins means the player lost, so this ends in the same fail as playerLost.
    assets.bossWon.Register(*gameManager, [this] { gameManager->LevelFail(); });
    assets.onGameplayStart.Register(*analytics, [this] { analytics->Tavro_LevelStart(); });
    // Analytics listens to the raw results, not to the game manager's channels, so bossWon has to
    // be registered here as a fail of its own.
    assets.playerWon.Register(*analytics, [this] { analytics->Tavro_LevelComplete(); });
    assets.playerLost.Register(*analytics, [this] { analytics->Tavro_LevelFail(); });
    assets.bossWon.Register(*analytics, [this] { analytics->Tavro_LevelFail(); });
    assets.onLevelWin.Register(*saveManager, [this] { saveManager->SaveWin(); });
    // Registered even when the advance is switched off by the options; its enabled flag carries
    // that choice.
    assets.onLevelWin.Register(*advance, [this] { advance->OnLevelWon(); });
    assets.onLevelFail.Register(*advance, [this] { advance->OnLevelLost(); });
}
