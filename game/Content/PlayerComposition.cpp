#include "game/Content/PlayerComposition.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/TrackBuilder/TrackInfo.h"

using Brevane::TrackBuilder::TrackFollow;

namespace {
// Where the game camera aims: a little ahead of the piece.
constexpr engine::Vec3 kCameraTargetOffset{0.0f, 0.0f, 5.0f};
}  // namespace

PlayerComposition::PlayerComposition(engine::World& world, GameAssets& assets) : _world(world) {
    world.Build([&] {
        finger = &world.CreateNode("Input").AddComponent<MoveFinger>();
        finger->onStartMove = &assets.onStartMove;
        root = &world.CreateNode("Player");
        root->setTag("Player");
        follow = &root->AddComponent<TrackFollow>();
        follow->LookForward = true;
        piece = &world.CreateNode("Piece", root);
        BuildPiece(assets);
        followers = &world.CreateNode("Followers", root);
        followers->transform().setLocalPosition({0, 0, -kCrowdDistanceBehind});
        BuildMovement(assets);
    });
    Wire(assets);
}

void PlayerComposition::BuildPiece(GameAssets& assets) {
    piece->setLayer(_world.layers().NameToLayer("Player"));
    auto& body = piece->AddComponent<engine::RigidBody>();
    body.setUseGravity(false);
    body.setConstraints(engine::RigidBodyConstraints::FreezeRotation |
                        engine::RigidBodyConstraints::FreezePositionY |
                        engine::RigidBodyConstraints::FreezePositionZ);
    auto& trigger = piece->AddComponent<engine::BoxCollider>();
    trigger.setIsTrigger(true);
    trigger.setSize({PieceTemplates::kWidth, 1, PieceTemplates::kWidth});
    trigger.setCenter({0, 0.5f, 0});

    duel = &piece->AddComponent<PieceManager>();
    // The effect shown only while the run goes on; its particles come with the effects work.
    duel->fxObject = &_world.CreateNode("RunEffect", piece);
    duel->currentLevel = engine::ValueRef<int>(assets.playerLevel);
    duel->onPlayerHitEnemy = assets.onPlayerHitEnemy;
    duel->onEnemyHitPlayer = assets.onEnemyHitPlayer;
    auto& sensor = piece->AddComponent<PieceSensor>();
    sensor.isGamePlayStarted = &assets.isGamePlayStarted;
    sensor.onCollideWithPlayer = assets.onCollideWithPlayer;
    sensor.onPlayerReachEnd = assets.onPlayerReachEnd;
    sensor.enemyAhead.Add(
        [&assets](engine::Collider* enemy) { assets.onEnemyContact.Raise(enemy); });
    sensor.enemyAhead.Add(*duel, [this](engine::Collider* enemy) { duel->OnEnemyAhead(enemy); });

    PieceTemplates::AddLook(*piece, PieceTypes::Pawn, assets.pieceColors);
    cameraTarget = &_world.CreateNode("CameraFollow", piece);
    cameraTarget->transform().setLocalPosition(kCameraTargetOffset);
}

void PlayerComposition::BuildMovement(GameAssets& assets) {
    followManager = &followers->AddComponent<PiecesFollowManager>();
    movement = &root->AddComponent<PlayerMovement>();
    movement->isGamePlayStarted = &assets.isGamePlayStarted;
    movement->playerSpeed = &assets.playerSpeed;
    movement->horizontalSpeed = &assets.horizontalSpeed;
    movement->trackFollow = follow;
    movement->playerTransform = &piece->transform();
    movement->minMaxPosX = kPieceRange;
    movement->followManager = followManager;
    movement->followersParent = &followers->transform();
    movement->allowMoving = engine::ValueRef<bool>(true);
    movement->onMoveChanged = assets.onMoveChanged;
    movement->SetMoveFinger(finger);
    movement->SetOnStartMove(&assets.onStartMove);
}

void PlayerComposition::Wire(GameAssets& assets) {
    assets.onLevelLoaded.Register(*root, [this] { ResetForLevel(); });
    assets.onGameplayStart.Register(*duel, [this] { duel->OnGameStarted(); });
    assets.onLevelLoaded.Register(*duel, [this] { duel->OnLevelLoaded(); });
}

void PlayerComposition::ResetForLevel() {
    root->transform().setPosition(engine::Vec3::Zero());
    root->transform().setRotation(engine::Quat::Identity());
    piece->transform().setLocalPosition(engine::Vec3::Zero());
    followers->transform().setLocalPosition({0, 0, -kCrowdDistanceBehind});
    movement->allowMoving.SetValue(true);
    // The old level's track is gone: bind to the new one from its start.
    follow->TrackInfo = nullptr;
    follow->OnEdited();
    follow->InitTrack();
}
