#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "game/Assets/GameAssets.h"
#include "game/Gameplay/AnimationManager.h"
#include "game/Gameplay/EvolutionManager.h"
#include "game/Gameplay/FollowingBatPositionManager.h"
#include "game/Gameplay/MoveFinger.h"
#include "game/Gameplay/PieceManager.h"
#include "game/Gameplay/PieceSensor.h"
#include "game/Gameplay/PiecesFollowManager.h"
#include "game/Gameplay/PlayerManager.h"
#include "game/Gameplay/PlayerMovement.h"
#include "game/Presentation/CrowdCountLabel.h"
#include "game/Presentation/CrowdCounter.h"
#include "game/Presentation/PlayerMarker.h"
#include "game/Templates/PieceTemplates.h"
#include "game/TrackBuilder/TrackFollow.h"

// The player object, which stays from level to level: a root that runs along the track with
// PlayerMovement and the track follower; under it the player's piece (the trigger sensor, the
// level duel and its looks) and the crowd's parent. Plus the drag reader, and the bindings of
// their channels.
struct PlayerComposition {
    // The piece may range over the road's width less a margin.
    static constexpr engine::Vec2 kPieceRange{-1.6f, 1.6f};
    static constexpr float kCrowdDistanceBehind = 1.5f;
    // Levels per shape, and the level every run starts from.
    static constexpr int kEvolveEvery = 3;
    static constexpr int kBaseLevel = 1;
    // Spacing of the crowd's rows, and the finale's timing and push.
    static constexpr float kFormationSpacing = 1.0f;
    static constexpr float kMergeSeconds = 1.5f;
    static constexpr float kMergeJumpPower = 1.0f;
    static constexpr float kMergeJumpSeconds = 0.3f;
    static constexpr float kGrowthPerMember = 0.1f;
    static constexpr float kBossPush = 600.0f;
    // Seconds a strike lasts before the piece walks on.
    static constexpr float kFightSeconds = 0.5f;
    // The player's number stands out from the crowd's and the enemies' by its size.
    static constexpr float kPlayerLetterSize = 0.45f;

    // The layer of the piece's solid body; its sensor and the crowd are on "Player".
    static constexpr const char* kBodyLayer = "PlayerBody";

    PlayerComposition(engine::World& world, GameAssets& assets);

    // Which of the player's layers meet which; set once, before the first level.
    static void ConfigureLayers(engine::PhysicsWorld& physics, engine::Layers& layers);

    // Puts the player back at the start of the level just loaded and onto its track.
    void ResetForLevel();

    MoveFinger* finger = nullptr;
    engine::Scenode* root = nullptr;
    engine::Scenode* piece = nullptr;
    engine::Scenode* sensor = nullptr;
    engine::Scenode* followers = nullptr;
    engine::Scenode* cameraTarget = nullptr;
    PlayerMovement* movement = nullptr;
    PiecesFollowManager* followManager = nullptr;
    FollowingBatPositionManager* formation = nullptr;
    CrowdCounter* crowd = nullptr;
    CrowdCountLabel* crowdCount = nullptr;
    PlayerMarker* marker = nullptr;
    PlayerManager* manager = nullptr;
    PieceManager* duel = nullptr;
    EvolutionManager* evolution = nullptr;
    AnimationManager* animation = nullptr;
    PieceUIManager* label = nullptr;
    // Over the top of each look, where its number stands.
    std::vector<engine::Scenode*> labelAnchors;
    Brevane::TrackBuilder::TrackFollow* follow = nullptr;

private:
    static void MakeBeatenLayer(engine::PhysicsWorld& physics, engine::Layers& layers);
    static void KeepTheRoadForWhatMovesOnIt(engine::PhysicsWorld& physics, engine::Layers& layers);
    void BuildPiece(GameAssets& assets);
    void BuildLooks(GameAssets& assets);
    void BuildMovement(GameAssets& assets);
    void BuildCrowd(GameAssets& assets);
    void BuildMarks();
    void Wire(GameAssets& assets);
    void StandAtTrackStart();

    engine::World& _world;
    std::shared_ptr<engine::Material> _markerMaterial;
};
