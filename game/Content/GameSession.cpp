/*
 * Starts, steps and tears down one run of the game. Start loads the levels, creates settings,
 * assets and templates, then the world, and last the compositions that build the scene in it. Each
 * stage takes references to earlier ones, so the order of creation matters. Frame advances the
 * world and then the settings store.
 */
#include "game/Content/GameSession.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/tween/TweenSystem.h"
#include "game/Content/LevelTemplates.h"

GameSession::~GameSession() {
    // The scene goes first: its behaviours may still write settings as they end.
    _flow.reset();
    _interface.reset();
    _feedback.reset();
    _stage.reset();
    _player.reset();
    _events.reset();
    _world.reset();
    // Start can fail before the settings exist, so they may be null here. Flushing after the world
    // is gone catches what the scene wrote while ending.
    if (_settings) {
        _settings->Flush();
    }
    _analytics.reset();
}

bool GameSession::Start(const Options& options, std::vector<std::string>& problems) {
    if (!_library.Load(options.levelDir, problems)) {
        return false;
    }
    const std::size_t levelCount = _library.levels().size();
    // The index counts from 0 and the message from 1: with 5 levels, index 5 is refused as
    // "--level 6: there are 5 levels". The negative check comes first because the cast would turn
    // -1 into a huge number.
    if (options.flow.forceLevel &&
        (options.flow.forceLevelIndex < 0 ||
         static_cast<std::size_t>(options.flow.forceLevelIndex) >= levelCount)) {
        problems.push_back("--level " + std::to_string(options.flow.forceLevelIndex + 1) +
                           ": there are " + std::to_string(levelCount) + " levels");
        return false;
    }
    _settings = std::make_unique<engine::SettingsStore>(options.dataDir);
    if (options.analytics) {
        _analytics = std::make_unique<engine::AnalyticsFile>(options.dataDir);
    }
    _assets = std::make_unique<GameAssets>(_registry);
    _pieces = std::make_unique<PieceTemplates>(_assets->pieceColors);
    // Fills the assets' level lists before any composition that receives the assets is built.
    LevelTemplates(*_pieces, *_assets).Fill(_library, _assets->levelSet, _assets->skippableLevels);

    _world = std::make_unique<engine::World>();
    _world->setSettings(_settings.get());
    _world->Seed(options.seed);
    _events = std::make_unique<EventLog>(*_world, *_assets);
    if (!options.eventsFile.empty()) {
        std::string error;
        if (!_events->Open(options.eventsFile, error)) {
            problems.push_back(error);
            return false;
        }
    }
    AddSystems();
    _player = std::make_unique<PlayerComposition>(*_world, *_assets);
    _events->SetPlayer(*_player);
    _stage = std::make_unique<StageComposition>(*_world, *_assets, *_player);
    _feedback = std::make_unique<FeedbackComposition>(*_world, *_assets);
    _flow = std::make_unique<LevelFlowComposition>(*_world, *_assets, options.flow);
    // Needs the flow built first, since it takes that object's level manager.
    _interface = std::make_unique<InterfaceComposition>(*_world, *_assets, *_flow->levelManager);
    return true;
}

void GameSession::AddSystems() {
    auto& physics = _world->AddSystem<engine::PhysicsWorld>();
    engine::Layers& layers = _world->layers();
    // A knocked-away or winning enemy no longer meets the player's side.
    physics.SetLayerCollision(layers.NameToLayer("Player"), layers.NameToLayer("DeadEnemy"), false);
    engine::TweenSystem::In(*_world);
    _world->AddSystem<engine::DesktopHaptics>();
}

void GameSession::Frame(float realSeconds) {
    _world->Frame(realSeconds);
    // Uses unscaled time, so the settings store's clock does not follow the game's time scale.
    _settings->Tick(_world->time().unscaledDeltaTime());
}
