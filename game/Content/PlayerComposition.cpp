#include "game/Content/PlayerComposition.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/Content/KnockPoint.h"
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
        BuildCrowd(assets);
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
    // The effect shown only while the run goes on (the effects composition gives it its dust).
    duel->fxObject = &_world.CreateNode("RunEffect", piece);
    duel->currentLevel = engine::ValueRef<int>(assets.playerLevel);
    duel->onPlayerHitEnemy = assets.onPlayerHitEnemy;
    duel->onEnemyHitPlayer = assets.onEnemyHitPlayer;
    auto& sensor = piece->AddComponent<PieceSensor>();
    sensor.isGamePlayStarted = &assets.isGamePlayStarted;
    sensor.onCollideWithPlayer = assets.onCollideWithPlayer;
    sensor.onPlayerReachEnd = assets.onPlayerReachEnd;
    sensor.onPlayerHitBoss = assets.onPlayerHitBoss;
    sensor.enemyAhead.Add(
        [&assets](engine::Collider* enemy) { assets.onEnemyContact.Raise(enemy); });
    sensor.enemyAhead.Add(*duel, [this](engine::Collider* enemy) { duel->OnEnemyAhead(enemy); });
    sensor.enemyAhead.Add(*duel, [this, &assets](engine::Collider* enemy) {
        AnnounceKnock(assets.onKnockAt, piece->transform(), *enemy);
    });

    BuildLooks(assets);
    cameraTarget = &_world.CreateNode("CameraFollow", piece);
    cameraTarget->transform().setLocalPosition(kCameraTargetOffset);
}

// One look per shape under the piece; evolution shows the one the level calls for, and the
// animation follows whichever animator that look carries. Each look sits in a stage node of its
// own: evolution shows, grows and resets the stage, so the look keeps the height of its shape.
// Only the first stage shows before the first level has loaded.
void PlayerComposition::BuildLooks(GameAssets& assets) {
    evolution = &piece->AddComponent<EvolutionManager>();
    animation = &piece->AddComponent<AnimationManager>();
    for (int type = 0; type < PieceTemplates::kCount; ++type) {
        engine::Scenode& stage = _world.CreateNode("Stage", piece);
        engine::Scenode& look =
            PieceTemplates::AddLook(stage, static_cast<PieceTypes>(type), assets.pieceColors);
        stage.SetActive(type == 0);
        evolution->levelsScenodes.emplace_back(stage);
        animation->allAnimators.emplace_back(look.GetComponent<engine::Animator>());
    }
    animation->currentAnimation = animation->allAnimators.front();
    animation->delayToContinueWalk = kFightSeconds;
    evolution->evolveEvery = engine::ValueRef<int>(kEvolveEvery);
    evolution->baseLevel = engine::ValueRef<int>(kBaseLevel);
    evolution->currentLevel = engine::ValueRef<int>(assets.playerLevel);
    evolution->currentEvolutionIndex = engine::ValueRef<int>(assets.evolutionIndex);
    evolution->onEvolutionIndexChanged = assets.onEvolutionIndexChanged;
    evolution->onLevelChanged = assets.onPlayerLevelChanged;
    // Above the tallest shape, so the level stays clear of every stage.
    label = &PieceTemplates::AddLabel(*piece, PieceTemplates::HeightOf(PieceTypes::King),
                                      PieceTemplates::kNearLetterSize);
    label->currentLevel = engine::ValueRef<int>(assets.playerLevel);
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

void PlayerComposition::BuildCrowd(GameAssets& assets) {
    formation = &followers->AddComponent<FollowingBatPositionManager>();
    formation->rowsOffset = kFormationSpacing;
    formation->colsOffset = kFormationSpacing;
    crowd = &followers->AddComponent<CrowdCounter>();
    crowd->onCrowdGrew = &assets.onCrowdGrew;
    engine::Scenode& joinEffect = _world.CreateNode("JoinEffect", root);
    joinEffect.SetActive(false);

    manager = &root->AddComponent<PlayerManager>();
    manager->OnLevelLose = &assets.playerLost;
    manager->playerReachedEndWithState = assets.playerReachedEndWithState;
    manager->playerMovement = movement;
    manager->body = piece->GetComponent<engine::RigidBody>();
    manager->friendFollow = formation;
    manager->onJoinFX = &joinEffect;
    manager->isGamePlayStarted = &assets.isGamePlayStarted;
    manager->myLevel = engine::ValueRef<int>(assets.playerLevel);
    manager->friendsMultiplayer = engine::ValueRef<int>(1);
    manager->force = engine::ValueRef<float>(kBossPush);
    manager->yForce = engine::ValueRef<float>(0.0f);
    manager->onLevelWin = &assets.playerWon;
    manager->onLevelLose = &assets.bossWon;
    manager->cameraFollow = &cameraTarget->transform();
    manager->mergeTime = kMergeSeconds;
    manager->jumpPower = kMergeJumpPower;
    manager->jumpDuration = kMergeJumpSeconds;
    manager->scaleFactor = kGrowthPerMember;
}

void PlayerComposition::Wire(GameAssets& assets) {
    assets.onCollideWithPlayer.Register(
        *manager, [this](engine::Collider* other) { manager->OnCollideWithFriend(other); });
    assets.onEnemyHitPlayer.Register(*manager, [this] { manager->OnEnemyHitPlayer(); });
    assets.onPlayerReachEnd.Register(
        *manager, [this](engine::Collider* end) { manager->OnPlayerReachedEndTrack(end); });
    assets.onPlayerHitBoss.Register(
        *manager, [this](engine::Collider* boss) { manager->OnPlayerHitBoss(boss); });
    assets.onFollowerHitBoss.Register(*manager,
                                      [this](engine::Collider*) { manager->OnFollowerHitBoss(); });
    assets.reload.Register(*manager, [this] { manager->OnReloadButtonClicked(); });
    // Joins, falls and level loads all may change the crowd.
    assets.onFriendWalking.Register(*crowd, [this](bool) { crowd->Recount(); });
    assets.onMemberLost.Register(*crowd, [this] { crowd->Recount(); });
    assets.onLevelLoaded.Register(*root, [this] { ResetForLevel(); });
    assets.onLevelLoaded.Register(*evolution, [this] { evolution->OnLevelLoad(); });
    // Each enemy the player's own piece knocks away is one level more.
    assets.onPlayerHitEnemy.Register(*evolution, [this] { evolution->OnLevelChanged(1); });
    assets.onEvolutionIndexChanged.Register(
        *animation, [this](int index) { animation->OnEvolutionIndexChanged(index); });
    assets.onMoveChanged.Register(
        *animation, [this](bool moving) { animation->OnPlayerMovingChanged(moving); });
    duel->playHitAnimation.Add(*animation, [this] { animation->Fight(); });
    // The piece falls with a lost run, whoever beat it, and stands again for the next level.
    assets.playerLost.Register(*animation, [this] { animation->Lose(); });
    assets.bossWon.Register(*animation, [this] { animation->Lose(); });
    assets.onLevelLoaded.Register(*animation, [this] { animation->Idle(); });
    assets.onPlayerLevelChanged.Register(*label,
                                         [this](int level) { label->OnPlayerLevelChanged(level); });
    assets.onGameplayStart.Register(*duel, [this] { duel->OnGameStarted(); });
    assets.onLevelLoaded.Register(*duel, [this] { duel->OnLevelLoaded(); });
}

void PlayerComposition::ResetForLevel() {
    manager->OnLevelLoad();
    // The last finale pushed the body and a lost run let it fall: the next run starts at rest
    // and its finale's push must fly level again.
    manager->body->setUseGravity(false);
    manager->body->setVelocity(engine::Vec3::Zero());
    manager->body->setAngularVelocity(engine::Vec3::Zero());
    followers->transform().setLocalPosition({0, 0, -kCrowdDistanceBehind});
    // The manager pointed the follower at the new track; it starts from that track's start.
    follow->InitTrack();
    crowd->Recount();
}
