/*
 * Assembles a playable session and drives it frame by frame. Start checks the levels and clips,
 * then creates the settings, shared assets, templates and world, and finally the compositions,
 * each after those it takes as arguments. Frame advances the world and then the settings store.
 * Call Frame or JoinCrowd only after Start has returned true, since they use the world and other
 * parts without checking for them.
 */
#include "game/Composition/GameSession.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/TweenSystem.h"
#include "game/Presentation/LevelGainPopups.h"
#include "game/Presentation/LoseReasonLabel.h"
#include "game/Presentation/PieceClips.h"
#include "game/Templates/FriendTemplate.h"
#include "game/Templates/LevelTemplates.h"

GameSession::~GameSession() {
    // The scene goes first: its behaviours may still write settings as they end.
    _flow.reset();
    _interface.reset();
    _finale.reset();
    _feedback.reset();
    _stage.reset();
    _player.reset();
    _watcher.reset();
    _world.reset();
    // A Start that failed on its levels or clips never made a store, so there may be nothing to
    // flush.
    if (_settings) {
        _settings->Flush();
    }
    _analytics.reset();
}

bool GameSession::Start(const Options& options, std::vector<std::string>& problems) {
    // Levels passed in by the caller are borrowed, not copied, and must outlive their use here;
    // otherwise the session loads and owns its own set.
    _levels = options.levels;
    if (!_levels) {
        if (!_ownLevels.Load(options.levelDir, problems)) {
            return false;
        }
        _levels = &_ownLevels;
    }
    const std::size_t levelCount = _levels->levels().size();
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number.
    // Indices count from 0 but the message counts from 1: with 10 levels, index 10 is refused as
    // level 11, allowed 1 to 10.
    if (options.flow.forceLevel &&
        (options.flow.forceLevelIndex < 0 ||
         static_cast<std::size_t>(options.flow.forceLevelIndex) >= levelCount)) {
        problems.push_back(options.levelOrigin + " " +
                           std::to_string(options.flow.forceLevelIndex + 1) + ": there are " +
                           std::to_string(levelCount) + " levels (allowed: 1 to " +
                           std::to_string(levelCount) + ")");
        return false;
    }
    const std::vector<std::string>& clipProblems = PieceClips::Shared().problems();
    if (!clipProblems.empty()) {
        problems.insert(problems.end(), clipProblems.begin(), clipProblems.end());
        return false;
    }
    _settings = std::make_unique<engine::SettingsStore>(options.dataDir);
    if (options.analytics) {
        _analytics = std::make_unique<engine::AnalyticsFile>(options.dataDir);
    }
    _assets = std::make_unique<GameAssets>(_registry);
    _pieces = std::make_unique<PieceTemplates>(_assets->pieceColors);
    LevelTemplates(*_pieces, *_assets).Fill(*_levels, _assets->levelSet, _assets->skippableLevels);

    _world = std::make_unique<engine::World>();
    // The world gets a bare pointer while the session keeps ownership, which is why the destructor
    // drops the world before it flushes the store.
    _world->setSettings(_settings.get());
    _world->Seed(options.seed);
    _world->setPresented(options.presented);
    if (options.watcher) {
        std::string error;
        // The watcher is made before the systems and compositions, so it is there while they are
        // built. The player does not exist yet and is handed over by SetPlayer below.
        _watcher = options.watcher(*_world, *_assets, error);
        if (!_watcher) {
            problems.push_back(error);
            return false;
        }
    }
    AddSystems();
    _player = std::make_unique<PlayerComposition>(*_world, *_assets);
    if (_watcher) {
        _watcher->SetPlayer(*_player);
    }
    _stage = std::make_unique<StageComposition>(*_world, *_assets, *_player);
    _feedback = std::make_unique<FeedbackComposition>(*_world, *_assets);
    _finale = std::make_unique<FinaleComposition>(*_world, *_assets, *_stage, *_player);
    _effects = std::make_unique<EffectsComposition>(*_world, *_assets, *_player, *_feedback);
    _flow = std::make_unique<LevelFlowComposition>(*_world, *_assets, options.flow);
    _interface = std::make_unique<InterfaceComposition>(*_world, *_assets, *_flow->levelManager);
    AddLevelGainPopups();
    AddLoseReason();
    return true;
}

// Every write of the player's level passes by, the resets of a level load included, so a
// gain is always measured from the level the piece really had.
void GameSession::AddLevelGainPopups() {
    auto& popups = _interface->popupLayer->AddComponent<LevelGainPopups>();
    popups.numberAnchors.assign(_player->labelAnchors.begin(), _player->labelAnchors.end());
    // Given the current level before it is registered, so the first later change has a starting
    // value to be compared with.
    popups.OnLevelChanged(_assets->playerLevel.Value());
    _assets->playerLevel.Register(popups, [&popups](int level) { popups.OnLevelChanged(level); });
}

void GameSession::AddLoseReason() {
    auto& reason = _interface->losePanel->AddComponent<LoseReasonLabel>();
    reason.label = _interface->loseReason;
    reason.player = _player->manager;
    _assets->onLevelLoaded.Register(reason, [&reason] { reason.OnLevelLoaded(); });
    // The contact is raised before the duel is settled, so the label already knows the enemy when
    // the hit below is reported.
    _assets->onEnemyContact.Register(
        reason, [&reason](engine::Collider* enemy) { reason.OnEnemyContact(enemy); });
    _assets->onEnemyHitPlayer.Register(
        reason, [this, &reason] { reason.OnEnemyHitPlayer(_assets->playerLevel.Value()); });
    // The level passed on is the one at the moment of the hit, as the handler reads the shared
    // variable when it runs.
    _assets->onPlayerReachEnd.Register(reason,
                                       [&reason](engine::Collider*) { reason.OnReachedEnd(); });
}

void GameSession::AddSystems() {
    auto& physics = _world->AddSystem<engine::PhysicsWorld>();
    // The layers are set up before any composition exists, so the pieces are built into a world
    // whose collision rules are already in place.
    PlayerComposition::ConfigureLayers(physics, _world->layers());
    engine::TweenSystem::In(*_world);
    engine::Haptics::AddDeviceHaptics(*_world);
}

void GameSession::Frame(float realSeconds) {
    _world->Frame(realSeconds);
    // Ticks after the world, so settings changed during this frame are already in the store. It
    // takes unscaled time, which the finale's slow motion leaves alone: at a time scale of 0.3, a
    // 0.02 second frame still counts as 0.02, not 0.006.
    _settings->Tick(_world->time().unscaledDeltaTime());
}

// Adds members without waiting for physics: each friend is created at the player's root and its
// collider is handed straight to the manager's collision handler. A count of zero or less adds
// nobody.
void GameSession::JoinCrowd(int members) {
    for (int i = 0; i < members; ++i) {
        engine::Scenode& friendRoot = _world->Instantiate(
            FriendTemplate::Make(*_assets, 1), _player->root->transform().position(), {});
        _player->manager->OnCollideWithFriend(
            friendRoot.GetComponentInChildren<engine::BoxCollider>());
    }
}
