/*
 * Sets up a world in which the player can run without a loaded level. RunnerAssets holds the
 * shared state, and RunnerRig adds the ground, the track, the player and the first-touch starter,
 * in that order. The pointers to the player's parts are copied out of the composition for tests
 * and derived rigs to use directly.
 */
#pragma once

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/shared/AssetRegistry.h"
#include "game/Assets/GameAssets.h"
#include "game/Composition/PlayerComposition.h"
#include "game/Gameplay/GamePlayManager.h"
#include "game/Templates/EnemyTemplate.h"
#include "game/Templates/PieceTemplates.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackInfo.h"
#include "support/WorldFixture.h"

// The game's shared values and channels, with the names the tests read them by; a base of the
// rig so that they outlive its World.
struct RunnerAssets {
    // Runs after the members below are initialized, so the references already point into assets.
    // These values are in place before RunnerRig creates the player.
    RunnerAssets() {
        playerSpeed.SetValue(6.0f);
        horizontalSpeed.SetValue(1.5f);
        playerLevel.SetValue(5);
    }

    engine::AssetRegistry registry;
    // The order of declaration matters: assets is built on registry, pieces takes its colours from
    // assets, and the references that follow bind to members of assets.
    GameAssets assets{registry};
    PieceTemplates pieces{assets.pieceColors};

    engine::SharedVar<bool>& isGamePlayStarted = assets.isGamePlayStarted;
    engine::SharedVar<float>& playerSpeed = assets.playerSpeed;
    engine::SharedVar<float>& horizontalSpeed = assets.horizontalSpeed;
    engine::SharedVar<int>& playerLevel = assets.playerLevel;
    engine::EventChannel<>& onStartMove = assets.onStartMove;
    engine::EventChannel<bool>& onMoveChanged = assets.onMoveChanged;
    engine::EventChannel<>& onPlayerHitEnemy = assets.onPlayerHitEnemy;
    engine::EventChannel<>& onEnemyHitPlayer = assets.onEnemyHitPlayer;
    engine::EventChannel<>& showTutorial = assets.showTutorial;
    engine::EventChannel<>& hideTutorial = assets.hideTutorial;
    engine::EventChannel<engine::Collider*>& onCollideWithPlayer = assets.onCollideWithPlayer;
};

// The game's own player object on a straight 60-unit track along +z over a ground box, with the
// first-touch starter of the level flow told that a level has loaded. Enemies come from the
// real templates.
struct RunnerRig : RunnerAssets, WorldFixture {
    // BuildGround and BuildTrack both derive their sizes from this, so ground and track stay
    // matched when it changes.
    static constexpr float kTrackLength = 60.0f;

    RunnerRig() {
        PlayerComposition::ConfigureLayers(physics, world.layers());
        BuildGround();
        BuildTrack();
        player = std::make_unique<PlayerComposition>(world, assets);
        finger = player->finger;
        root = player->root;
        piece = player->piece;
        followers = player->followers;
        movement = player->movement;
        followManager = player->followManager;
        follow = player->follow;
        // Needs both earlier steps: BuildTrack has set track, and the player has supplied follow.
        // Building the track after this line would hand over a null pointer.
        follow->TrackInfo = track;
        BuildStarter();
    }

    engine::Scenode& AddEnemy(float z, int level, int force, float delay) {
        EnemyTemplate::Settings settings;
        settings.level = level;
        settings.force = force;
        settings.delay = delay;
        // Enemies stand on the centre line, x = 0, at the given distance along the track.
        return world.Instantiate(EnemyTemplate::Make(pieces, settings), {0, 0, z}, {});
    }

    // A member of the derived rig, so it is destroyed before the world in the WorldFixture base.
    // The raw pointers below own nothing and must not be used after that.
    std::unique_ptr<PlayerComposition> player;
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
        // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, level with the
        // track. With a length of 60 it is 80 long around z = 30, reaching from -10 to 70, 10
        // units past either end of the track.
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
    void BuildStarter() {
        auto& starter = world.CreateNode("GamePlay").AddComponent<GamePlayManager>();
        starter.showTutorial = &showTutorial;
        starter.hideTutorial = &hideTutorial;
        starter.isGamePlayStarted = &isGamePlayStarted;
        // Called by hand because the rig runs no level flow, and last, once the channels and the
        // variable are connected.
        starter.OnLevelLoad();
    }
};
