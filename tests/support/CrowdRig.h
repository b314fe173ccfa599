#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/Gameplay/BossManager.h"
#include "game/Gameplay/EvolutionManager.h"
#include "game/Gameplay/FollowingBatPositionManager.h"
#include "game/Gameplay/FriendlyManager.h"
#include "game/Gameplay/PlayerManager.h"
#include "game/Templates/BossTemplate.h"
#include "game/Templates/FriendTemplate.h"
#include "game/Templates/LevelTemplates.h"
#include "support/EventRecorder.h"
#include "support/RunnerRig.h"

// The runner rig with the game's own crowd and finale: the player composition's PlayerManager,
// formation, evolution and animation, and the game's friend and boss templates. A "Level" node
// holds what a level object would: friends, enemies, the end marker and the boss.
struct CrowdRig : RunnerRig {
    static constexpr float kRowsOffset = PlayerComposition::kFormationSpacing;
    static constexpr float kColsOffset = PlayerComposition::kFormationSpacing;

    CrowdRig()
        : recorder(world.time()),
          evolution(player->evolution),
          manager(player->manager),
          formation(player->formation) {
        // Members do not sense each other or the pieces that fell off; free friends sit on the
        // default layer until they join.
        physics.SetLayerCollision(Layer("Player"), Layer("Player"), false);
        physics.SetLayerCollision(Layer(FriendlyManager::kBeatenLayer), Layer("Player"), false);
        level = &world.CreateNode("Level");
        joinFX = manager->onJoinFX.Get();
        evolution->OnLevelLoad();
        look = evolution->currentObject.Get();
        animatedLook = &look->GetComponentInChildren<engine::Animator>()->node();
        recorder.Watch(onLevelLoseByEnemy, "OnLevelLose");
        recorder.Watch(onLevelWin, "onLevelWin");
        recorder.Watch(onLevelLose, "onLevelLose");
        recorder.Watch(reachedEndWithState, "playerReachedEndWithState");
    }

    // A friendly piece of the game's template, standing under the level object.
    FriendlyManager& AddFriend(engine::Vec3 at, int friendLevel) {
        engine::Scenode& friendRoot =
            world.Instantiate(FriendTemplate::Make(assets, friendLevel), at, {}, level);
        return *friendRoot.GetComponent<FriendlyManager>();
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
        engine::Scenode& boss = world.Instantiate(
            BossTemplate::Make(pieces, assets, bossLevel, PieceTypeForLevel(bossLevel)), {0, 0, z},
            {}, level);
        return *boss.GetComponent<BossManager>();
    }

    // The first touch of a run, as the player gives it.
    void StartRun() {
        Touch(engine::TouchPhase::Began, {360, 900});
        Frames(2);
    }

    engine::EventChannel<>& onLevelLoseByEnemy = assets.playerLost;
    engine::EventChannel<>& onLevelWin = assets.playerWon;
    engine::EventChannel<>& onLevelLose = assets.bossWon;
    engine::EventChannel<bool>& reachedEndWithState = assets.playerReachedEndWithState;
    engine::EventChannel<bool>& friendWalking = assets.onFriendWalking;
    engine::EventChannel<engine::Collider*>& playerHitBoss = assets.onPlayerHitBoss;
    engine::EventChannel<engine::Collider*>& followerHitBoss = assets.onFollowerHitBoss;

    EventRecorder recorder;
    EvolutionManager* evolution;
    PlayerManager* manager;
    FollowingBatPositionManager* formation;
    engine::Scenode* level = nullptr;
    engine::Scenode* joinFX = nullptr;
    // The shown stage of the player's piece: what evolution shows and the finale grows.
    // The shown stage of the player's piece, which evolution shows and the finale grows, and
    // the look inside it that the animator moves.
    engine::Scenode* look = nullptr;
    engine::Scenode* animatedLook = nullptr;
};
