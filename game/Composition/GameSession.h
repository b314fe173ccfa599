#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsFile.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/World.h"
#include "engine/shared/AssetRegistry.h"
#include "game/Assets/GameAssets.h"
#include "game/Composition/EffectsComposition.h"
#include "game/Composition/FeedbackComposition.h"
#include "game/Composition/FinaleComposition.h"
#include "game/Composition/InterfaceComposition.h"
#include "game/Composition/LevelFlowComposition.h"
#include "game/Composition/PlayerComposition.h"
#include "game/Composition/SessionWatcher.h"
#include "game/Composition/StageComposition.h"
#include "game/Gameplay/PieceColors.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "game/Templates/PieceTemplates.h"

// One run of the game: the settings, the shared assets, the World and its composition.
class GameSession {
public:
    struct Options {
        std::filesystem::path dataDir;
        std::filesystem::path levelDir;
        // Levels already read, in place of reading levelDir (the level proof reads them once for
        // all its runs); they must outlive the session.
        const LevelLibrary* levels = nullptr;
        // Follows the session from before the game's first listener, when set (the event log).
        SessionWatcher::Maker watcher;
        std::uint32_t seed = 1;
        // Progression events go to analytics.jsonl in the data folder unless switched off.
        bool analytics = true;
        // Off where nothing will be drawn or heard (a headless run that writes no picture).
        bool presented = true;
        LevelFlowComposition::Options flow;
        // What asked for flow.forceLevel, as a message about a level not in the set names it.
        std::string levelOrigin = "--level";
    };

    GameSession() = default;
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the levels and builds the scene; false with `problems` filled on bad level data.
    bool Start(const Options& options, std::vector<std::string>& problems);
    void Frame(float realSeconds);
    // `members` first-level friends join the player's crowd at once, each as if the piece had
    // met it where the player stands: a large crowd without a level laid out for it.
    void JoinCrowd(int members);
    // Closes the watcher's output at the end of the run; false with `error` naming the file
    // when something it wrote was lost.
    bool CloseWatcher(std::string& error) { return !_watcher || _watcher->Close(error); }

    engine::World& world() { return *_world; }
    GameAssets& assets() { return *_assets; }
    LevelFlowComposition& flow() { return *_flow; }
    PlayerComposition& player() { return *_player; }
    StageComposition& stage() { return *_stage; }
    FinaleComposition& finale() { return *_finale; }
    InterfaceComposition& interface() { return *_interface; }
    EffectsComposition& effects() { return *_effects; }
    engine::SettingsStore& settings() { return *_settings; }

private:
    void AddSystems();
    void AddLevelGainPopups();
    void AddLoseReason();

    std::unique_ptr<engine::SettingsStore> _settings;
    std::unique_ptr<engine::AnalyticsFile> _analytics;
    engine::AssetRegistry _registry;
    std::unique_ptr<GameAssets> _assets;
    LevelLibrary _ownLevels;
    const LevelLibrary* _levels = nullptr;
    std::unique_ptr<PieceTemplates> _pieces;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<SessionWatcher> _watcher;
    std::unique_ptr<PlayerComposition> _player;
    std::unique_ptr<StageComposition> _stage;
    std::unique_ptr<FeedbackComposition> _feedback;
    std::unique_ptr<FinaleComposition> _finale;
    std::unique_ptr<EffectsComposition> _effects;
    std::unique_ptr<InterfaceComposition> _interface;
    std::unique_ptr<LevelFlowComposition> _flow;
};
