#pragma once

#include <deque>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/Gameplay/AnimationManager.h"
#include "game/Gameplay/BossManager.h"
#include "game/Gameplay/EvolutionManager.h"
#include "game/Gameplay/FollowingBatPositionManager.h"
#include "game/Gameplay/FriendlyManager.h"
#include "game/Gameplay/PieceManager.h"
#include "game/Gameplay/PieceSensor.h"
#include "game/Gameplay/PlayerManager.h"
#include "support/EventRecorder.h"
#include "support/RunnerRig.h"

// The runner rig with the player's crowd and finale put together the way the game's
// configuration does: PlayerManager on the root, the bowling formation on the crowd's parent,
// and all their channels bound. A "Level"
// node holds what a level object would: friends, enemies, the end marker and the boss.
struct CrowdRig : RunnerRig {
    static constexpr float kRowsOffset = 1.0f;
    static constexpr float kColsOffset = 1.0f;

    CrowdRig() : recorder(world.time()), evolution(player->evolution) {
        // Members do not sense each other or the pieces that fell off; free friends sit on the
        // default layer until they join.
        physics.SetLayerCollision(Layer("Player"), Layer("Player"), false);
        level = &world.CreateNode("Level");
        // The player's composition may carry the crowd already; the rig then takes it over and
        // only re-points its outcome channels at its own.
        manager = root->GetComponent<PlayerManager>();
        const bool composed = manager != nullptr;
        world.Build([&] {
            joinFX = &world.CreateNode("JoinFX", root);
            joinFX->SetActive(false);
            if (!composed) {
                followers->AddComponent<FollowingBatPositionManager>();
                manager = &root->AddComponent<PlayerManager>();
            }
            formation = followers->GetComponent<FollowingBatPositionManager>();
            formation->rowsOffset = kRowsOffset;
            formation->colsOffset = kColsOffset;
            Configure();
        });
        Wire(composed);
        evolution->OnLevelLoad();
        look = evolution->currentObject.Get();
        recorder.Watch(onLevelLoseByEnemy, "OnLevelLose");
        recorder.Watch(onLevelWin, "onLevelWin");
        recorder.Watch(onLevelLose, "onLevelLose");
        recorder.Watch(reachedEndWithState, "playerReachedEndWithState");
    }

    // A friendly piece under the level object: a root with FriendlyManager and its animation,
    // and a "Body" child tagged "Player" with the body, its solid box, the piece's looks, and the
    // sensor and duel that let it pick up friends and be beaten as a member.
    FriendlyManager& AddFriend(engine::Vec3 at, int friendLevel) {
        FriendlyManager* friendly = nullptr;
        engine::EventChannel<>& beaten = memberBeaten.emplace_back();
        world.Build([&] {
            engine::Scenode& friendRoot = world.CreateNode("Friend", level);
            friendRoot.transform().setPosition(at);
            engine::Scenode& bodyNode = world.CreateNode("Body", &friendRoot);
            bodyNode.setTag("Player");
            auto& rigidBody = bodyNode.AddComponent<engine::RigidBody>();
            rigidBody.setUseGravity(false);
            auto& box = bodyNode.AddComponent<engine::BoxCollider>();
            box.setSize({PieceTemplates::kWidth, 1, PieceTemplates::kWidth});
            box.setCenter({0, 0.5f, 0});
            auto& trigger = bodyNode.AddComponent<engine::BoxCollider>();
            trigger.setIsTrigger(true);
            trigger.setSize({PieceTemplates::kWidth, 1, PieceTemplates::kWidth});
            trigger.setCenter({0, 0.5f, 0});
            PieceTemplates::AddLook(bodyNode, PieceTypes::Pawn, assets.pieceColors);

            auto& animation = friendRoot.AddComponent<AnimationManager>();
            animation.currentAnimation = bodyNode.GetComponentInChildren<engine::Animator>();
            friendly = &friendRoot.AddComponent<FriendlyManager>();
            friendly->mesh = &bodyNode.transform();
            friendly->isWalking = friendWalking;
            friendly->currentLevel = engine::ValueRef<int>(friendLevel);
            friendly->animationManager = &animation;
            friendly->body = &rigidBody;

            auto& duel = bodyNode.AddComponent<PieceManager>();
            duel.currentLevel = friendly->currentLevel;
            duel.onEnemyHitPlayer = beaten;
            duel.onPlayerHitEnemy = assets.onPlayerHitEnemy;
            auto& sensor = bodyNode.AddComponent<PieceSensor>();
            sensor.isGamePlayStarted = &isGamePlayStarted;
            sensor.onCollideWithPlayer = onCollideWithPlayer;
            sensor.onPlayerHitBoss = followerHitBoss;
            sensor.enemyAhead.Add(duel,
                                  [&duel](engine::Collider* enemy) { duel.OnEnemyAhead(enemy); });
        });
        beaten.Register(*friendly, [friendly] { friendly->OnEnemyHitPlayer(); });
        return *friendly;
    }

    engine::Scenode& AddEnemyInLevel(float z, int enemyLevel) {
        engine::Scenode& enemy = AddEnemy(z, enemyLevel, 0, 0.0f);
        enemy.SetParent(level, true);
        return enemy;
    }

    engine::Scenode& AddEndMarker(float z) {
        engine::Scenode& marker = world.CreateNode("EndTrack", level);
        marker.setTag("EndTrack");
        marker.transform().setPosition({0, 0.5f, z});
        auto& box = marker.AddComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        box.setSize({8, 2, 0.5f});
        return marker;
    }

    BossManager& AddBoss(float z, int bossLevel) {
        BossManager* boss = nullptr;
        world.Build([&] {
            engine::Scenode& bossRoot = world.CreateNode("Boss", level);
            bossRoot.transform().setPosition({0, 0, z});
            boss = &bossRoot.AddComponent<BossManager>();
            boss->level = engine::ValueRef<int>(bossLevel);
            boss->pieceParent = &bossRoot.transform();
            boss->pieceType = PieceTypes::King;
            boss->allPieces = pieces.All();
            boss->tag = "Boss";
        });
        reachedEndWithState.Register(*boss,
                                     [boss](bool won) { boss->OnPlayerReachedEndWithState(won); });
        return *boss;
    }

    // The first touch of a run, as the player gives it.
    void StartRun() {
        Touch(engine::TouchPhase::Began, {360, 900});
        Frames(2);
    }

    std::deque<engine::EventChannel<>> memberBeaten;
    engine::EventChannel<> onLevelLoseByEnemy;
    engine::EventChannel<> onLevelWin;
    engine::EventChannel<> onLevelLose;
    engine::EventChannel<bool> reachedEndWithState;
    engine::EventChannel<bool> friendWalking;
    engine::EventChannel<engine::Collider*> playerHitBoss;
    engine::EventChannel<engine::Collider*> followerHitBoss;

    EventRecorder recorder;
    EvolutionManager* evolution;
    engine::Scenode* level = nullptr;
    engine::Scenode* joinFX = nullptr;
    PlayerManager* manager = nullptr;
    FollowingBatPositionManager* formation = nullptr;
    // The shape shown on the player's piece.
    engine::Scenode* look = nullptr;

private:
    void Configure() {
        manager->OnLevelLose = &onLevelLoseByEnemy;
        manager->playerReachedEndWithState = reachedEndWithState;
        manager->playerMovement = movement;
        manager->body = piece->GetComponent<engine::RigidBody>();
        manager->friendFollow = formation;
        manager->onJoinFX = joinFX;
        manager->isGamePlayStarted = &isGamePlayStarted;
        manager->myLevel = engine::ValueRef<int>(playerLevel);
        manager->friendsMultiplayer = engine::ValueRef<int>(1);
        manager->force = engine::ValueRef<float>(600.0f);
        manager->yForce = engine::ValueRef<float>(0.0f);
        manager->onLevelWin = &onLevelWin;
        manager->onLevelLose = &onLevelLose;
        manager->cameraFollow = &player->cameraTarget->transform();
        manager->mergeTime = 1.5f;
        manager->jumpPower = 1.0f;
        manager->jumpDuration = 0.3f;
        manager->scaleFactor = 0.1f;
    }
    void Wire(bool composed) {
        auto& sensor = *piece->GetComponent<PieceSensor>();
        sensor.onPlayerHitBoss = playerHitBoss;
        playerHitBoss.Register(*manager,
                               [this](engine::Collider* c) { manager->OnPlayerHitBoss(c); });
        followerHitBoss.Register(*manager,
                                 [this](engine::Collider*) { manager->OnFollowerHitBoss(); });
        if (composed) {
            return;
        }
        onCollideWithPlayer.Register(
            *manager, [this](engine::Collider* c) { manager->OnCollideWithFriend(c); });
        onEnemyHitPlayer.Register(*manager, [this] { manager->OnEnemyHitPlayer(); });
        assets.onPlayerReachEnd.Register(
            *manager, [this](engine::Collider* c) { manager->OnPlayerReachedEndTrack(c); });
    }
};
