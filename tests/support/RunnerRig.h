#pragma once

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedVar.h"
#include "engine/shared/ValueRef.h"
#include "game/Content/EnemyTemplate.h"
#include "game/Content/PieceTemplates.h"
#include "game/Gameplay/GamePlayManager.h"
#include "game/Gameplay/MoveFinger.h"
#include "game/Gameplay/PieceColors.h"
#include "game/Gameplay/PieceManager.h"
#include "game/Gameplay/PieceSensor.h"
#include "game/Gameplay/PiecesFollowManager.h"
#include "game/Gameplay/PlayerMovement.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackFollow.h"
#include "game/TrackBuilder/TrackInfo.h"
#include "support/WorldFixture.h"

// Shared values and channels, as the composition would hold them; a base of the rig so that
// they outlive its World.
struct RunnerAssets {
    // Shared values and channels, as the composition would hold them.
    engine::SharedVar<bool> isGamePlayStarted{"isGamePlayStarted", false};
    engine::SharedVar<float> playerSpeed{"playerSpeed", 6.0f};
    engine::SharedVar<float> horizontalSpeed{"horizontalSpeed", 1.5f};
    engine::SharedVar<int> playerLevel{"playerLevel", 5};
    engine::EventChannel<> onStartMove{"onStartMove"};
    engine::EventChannel<bool> onMoveChanged{"onMoveChanged"};
    engine::EventChannel<> onPlayerHitEnemy{"onPlayerHitEnemy"};
    engine::EventChannel<> onEnemyHitPlayer{"onEnemyHitPlayer"};
    engine::EventChannel<> showTutorial{"showTutorial"}, hideTutorial{"hideTutorial"};
    engine::EventChannel<engine::Collider*> onCollideWithPlayer{"onCollideWithPlayer"};

    PieceColors colors{"PieceColors"};
    PieceTemplates pieces{colors};
};

// The runner wired by hand the way a level is played: a straight 60-unit track along +z on a
// ground box, the drag reader, the player's root on its track follower with the piece (trigger
// sensor, level duel) and the crowd's parent under it, and the first-touch starter of the level
// flow, told that a level has loaded. Enemies come from the real templates.
struct RunnerRig : RunnerAssets, WorldFixture {
    static constexpr float kTrackLength = 60.0f;

    RunnerRig() {
        physics.SetLayerCollision(Layer("Player"), Layer("DeadEnemy"), false);
        BuildGround();
        BuildTrack();
        BuildInput();
        BuildPlayer();
        BuildStarter();
    }

    engine::Scenode& AddEnemy(float z, int level, int force, float delay) {
        EnemyTemplate::Settings settings;
        settings.level = level;
        settings.force = force;
        settings.delay = delay;
        return world.Instantiate(EnemyTemplate::Make(pieces, settings), {0, 0, z}, {});
    }

    MoveFinger* finger = nullptr;
    engine::Scenode* root = nullptr;
    engine::Scenode* piece = nullptr;
    engine::Scenode* followers = nullptr;
    PlayerMovement* movement = nullptr;
    PiecesFollowManager* followManager = nullptr;
    Brevane::TrackBuilder::TrackFollow* follow = nullptr;
    Brevane::TrackBuilder::TrackInfo* track = nullptr;

private:
    void BuildGround() {
        engine::Scenode& ground = world.CreateNode("Ground");
        ground.transform().setPosition({0, -0.5f, kTrackLength * 0.5f});
        ground.AddComponent<engine::BoxCollider>().setSize({8, 1, kTrackLength + 20});
    }
    void BuildTrack() {
        engine::Scenode& node = world.CreateNode("Track");
        track = &node.AddComponent<Brevane::TrackBuilder::TrackInfo>();
        track->Track =
            std::make_shared<Brevane::TrackBuilder::Track>(Brevane::TrackBuilder::Track::FromSaved(
                {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}, {0, 0, kTrackLength}}, false, 0.0f, {}));
    }
    void BuildInput() {
        finger = &world.CreateNode("Input").AddComponent<MoveFinger>();
        finger->onStartMove = &onStartMove;
    }
    void BuildPlayer() {
        world.Build([&] {
            root = &world.CreateNode("Player");
            follow = &root->AddComponent<Brevane::TrackBuilder::TrackFollow>();
            follow->TrackInfo = track;
            piece = &world.CreateNode("Piece", root);
            BuildPiece(*piece);
            followers = &world.CreateNode("Followers", root);
            followers->transform().setLocalPosition({0, 0, -1.5f});
            followManager = &followers->AddComponent<PiecesFollowManager>();
            movement = &root->AddComponent<PlayerMovement>();
            movement->isGamePlayStarted = &isGamePlayStarted;
            movement->playerSpeed = &playerSpeed;
            movement->horizontalSpeed = &horizontalSpeed;
            movement->trackFollow = follow;
            movement->playerTransform = &piece->transform();
            movement->minMaxPosX = {-1.6f, 1.6f};
            movement->followManager = followManager;
            movement->followersParent = &followers->transform();
            movement->allowMoving = engine::ValueRef<bool>(true);
            movement->onMoveChanged = onMoveChanged;
            movement->SetMoveFinger(finger);
            movement->SetOnStartMove(&onStartMove);
        });
    }
    void BuildPiece(engine::Scenode& node) {
        node.setLayer(Layer("Player"));
        auto& body = node.AddComponent<engine::RigidBody>();
        body.setConstraints(engine::RigidBodyConstraints::FreezeRotation |
                            engine::RigidBodyConstraints::FreezePositionY |
                            engine::RigidBodyConstraints::FreezePositionZ);
        auto& trigger = node.AddComponent<engine::BoxCollider>();
        trigger.setIsTrigger(true);
        trigger.setSize({PieceTemplates::kWidth, 1, PieceTemplates::kWidth});
        trigger.setCenter({0, 0.5f, 0});
        auto& duel = node.AddComponent<PieceManager>();
        duel.currentLevel = engine::ValueRef<int>(playerLevel);
        duel.onPlayerHitEnemy = onPlayerHitEnemy;
        duel.onEnemyHitPlayer = onEnemyHitPlayer;
        auto& sensor = node.AddComponent<PieceSensor>();
        sensor.isGamePlayStarted = &isGamePlayStarted;
        sensor.onCollideWithPlayer = onCollideWithPlayer;
        sensor.enemyAhead.Add(duel, [&duel](engine::Collider* enemy) { duel.OnEnemyAhead(enemy); });
    }
    void BuildStarter() {
        auto& starter = world.CreateNode("GamePlay").AddComponent<GamePlayManager>();
        starter.showTutorial = &showTutorial;
        starter.hideTutorial = &hideTutorial;
        starter.isGamePlayStarted = &isGamePlayStarted;
        starter.OnLevelLoad();
    }
};
