#include "game/Composition/PlayerComposition.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Gameplay/FriendlyManager.h"
#include "game/Presentation/KnockPoint.h"
#include "game/TrackBuilder/TrackBuilder.h"
#include "game/TrackBuilder/TrackInfo.h"

using Brevane::TrackBuilder::TrackFollow;

namespace {
// Where the game camera aims: a little ahead of the piece.
constexpr engine::Vec3 kCameraTargetOffset{0.0f, 0.0f, 5.0f};
// The solid box sits well inside the sensing box: the sensor settles every meeting (an enemy
// knocked away or winning, a friend joining, the end marker) one physics step before the solids
// would touch, so only the boss, the road and pieces already knocked away are ever hit.
constexpr float kSolidWidth = 0.4f;
constexpr float kSolidHeight = 1.0f;
constexpr auto kRunConstraints = engine::RigidBodyConstraints::FreezeAll;
// Gold for the player's own ring, a pale blue for the crowd's number: neither is a colour the
// enemies' numbers take.
constexpr engine::Color kMarkerColor{1.0f, 0.78f, 0.2f, 1.0f};
constexpr engine::Color kCrowdCountColor{0.7f, 0.88f, 1.0f, 1.0f};
// Above the ground to the crowd's number, before the labels' own gap over this height.
constexpr float kCrowdCountHeight = 0.1f;
// How far into the first segment (in its own parameter) the track's heading is read.
constexpr float kHeadingProbe = 0.01f;
}  // namespace

void PlayerComposition::ConfigureLayers(engine::PhysicsWorld& physics, engine::Layers& layers) {
    const int player = layers.NameToLayer("Player");
    // A knocked-away or winning enemy no longer meets the player's side.
    physics.SetLayerCollision(player, layers.NameToLayer("DeadEnemy"), false);
    // The piece's solid body passes through its own crowd, members jumping into it included.
    physics.SetLayerCollision(layers.NameToLayer(kBodyLayer), player, false);
    MakeBeatenLayer(physics, layers);
    KeepTheRoadForWhatMovesOnIt(physics, layers);
}

// A beaten member meets what the crowd meets, and the road it falls on.
void PlayerComposition::MakeBeatenLayer(engine::PhysicsWorld& physics, engine::Layers& layers) {
    const int player = layers.NameToLayer("Player");
    const int beaten = layers.NameToLayer(FriendlyManager::kBeatenLayer);
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
        physics.SetLayerCollision(beaten, layer, physics.GetLayerCollision(player, layer));
    }
    physics.SetLayerCollision(beaten, beaten, physics.GetLayerCollision(player, player));
}

// The road meets only what may move on it by physics: the piece's body, knocked enemies and
// beaten members. Friends waiting on it and the crowd are held in place, enemies are held until
// they are knocked onto "DeadEnemy", and the boss stands past the road's end: their contacts
// with it went nowhere.
void PlayerComposition::KeepTheRoadForWhatMovesOnIt(engine::PhysicsWorld& physics,
                                                    engine::Layers& layers) {
    const int road = layers.NameToLayer(Brevane::TrackBuilder::TrackBuilder::kRoadLayer);
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
        physics.SetLayerCollision(road, layer, false);
    }
    for (const char* standing : {kBodyLayer, "DeadEnemy", FriendlyManager::kBeatenLayer}) {
        physics.SetLayerCollision(road, layers.NameToLayer(standing), true);
    }
}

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
        BuildMarks();
    });
    Wire(assets);
}

void PlayerComposition::BuildPiece(GameAssets& assets) {
    piece->setLayer(_world.layers().NameToLayer(kBodyLayer));
    auto& body = piece->AddComponent<engine::RigidBody>();
    body.setUseGravity(false);
    body.setConstraints(kRunConstraints);
    auto& solid = piece->AddComponent<engine::BoxCollider>();
    solid.setSize({kSolidWidth, kSolidHeight, kSolidWidth});
    solid.setCenter({0, kSolidHeight * 0.5f, 0});
    // The sensing box rides on a child of its own layer, so that what the player's side no
    // longer meets stays out of its reach; its contacts reach the piece's behaviours.
    sensor = &_world.CreateNode("Sensor", piece);
    sensor->setLayer(_world.layers().NameToLayer("Player"));
    auto& trigger = sensor->AddComponent<engine::BoxCollider>();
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
        // The camera follows it, a little too far for its full detail, with its highlight in view.
        look.GetComponent<engine::MeshRenderer>()->pixelLitAtEveryDetail = true;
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
    // Each look shows the level just over its own top, so the number rides on the shape shown
    // and rises with it as the piece grows in the finale (the shapes are modelled one unit tall).
    label = &PieceTemplates::AddLevelText(*piece);
    for (engine::Ref<engine::Animator>& shape : animation->allAnimators) {
        engine::Scenode& top = _world.CreateNode("LabelAnchor", &shape->node());
        top.transform().setLocalPosition(engine::Vec3::Up());
        labelAnchors.push_back(&top);
        // Over every other number and every piece in front: the one to find in a crowd.
        PieceTemplates::ShowOver(top, *label->text, 0.0f, kPlayerLetterSize).priority = 2;
    }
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
    manager->yForce = engine::ValueRef<float>(assets.bossAimHeight);
    manager->onLevelWin = &assets.playerWon;
    manager->onLevelLose = &assets.bossWon;
    manager->cameraFollow = &cameraTarget->transform();
    manager->mergeTime = kMergeSeconds;
    manager->jumpPower = kMergeJumpPower;
    manager->jumpDuration = kMergeJumpSeconds;
    manager->scaleFactor = kGrowthPerMember;
}

void PlayerComposition::BuildMarks() {
    engine::Scenode& ring = _world.CreateNode("PlayerMarker", root);
    marker = &ring.AddComponent<PlayerMarker>();
    marker->piece = &piece->transform();
    ring.AddComponent<engine::MeshFilter>().setMesh(PlayerMarker::RingMesh());
    _markerMaterial = engine::Material::Create("Standard");
    _markerMaterial->setColor(kMarkerColor);
    ring.AddComponent<engine::MeshRenderer>().setSharedMaterial(_markerMaterial);

    engine::Scenode& count = _world.CreateNode("CrowdCount", root);
    crowdCount = &count.AddComponent<CrowdCountLabel>();
    crowdCount->followers = followers;
    crowdCount->manager = manager;
    crowdCount->text = &count.AddComponent<engine::Text>();
    crowdCount->text->SetColor(kCrowdCountColor);
    // Halfway up the members, drawn over them; under the player's number where the two meet,
    // over every other.
    crowdCount->label = &PieceTemplates::ShowOver(count, *crowdCount->text, kCrowdCountHeight,
                                                  PieceTemplates::kNearLetterSize);
    crowdCount->label->priority = 1;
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
    assets.onLevelLoaded.Register(*crowdCount, [this] { crowdCount->OnLevelLoaded(); });
    assets.onPlayerReachEnd.Register(*crowdCount,
                                     [this](engine::Collider*) { crowdCount->OnReachedEnd(); });
    assets.onLevelLoaded.Register(*evolution, [this] { evolution->OnLevelLoad(); });
    // After the first shape is shown: whatever it was asked to play on the way (the fall of a
    // lost run) is dropped, and every look stands at once.
    assets.onLevelLoaded.Register(*animation, [this] { animation->StandAtLevelStart(); });
    // Each enemy the player's own piece knocks away is one level more.
    assets.onPlayerHitEnemy.Register(*evolution, [this] { evolution->OnLevelChanged(1); });
    assets.onEvolutionIndexChanged.Register(
        *animation, [this](int index) { animation->OnEvolutionIndexChanged(index); });
    assets.onMoveChanged.Register(
        *animation, [this](bool moving) { animation->OnPlayerMovingChanged(moving); });
    duel->playHitAnimation.Add(*animation, [this] { animation->Fight(); });
    // The piece falls with a lost run, whoever beat it.
    assets.playerLost.Register(*animation, [this] { animation->Lose(); });
    assets.bossWon.Register(*animation, [this] { animation->Lose(); });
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
    // While it runs the piece goes where the track and the steering put it: nothing it bumps
    // into may push it sideways, or it would drift off the road for good.
    manager->body->setConstraints(kRunConstraints);
    manager->body->setVelocity(engine::Vec3::Zero());
    manager->body->setAngularVelocity(engine::Vec3::Zero());
    followers->transform().setLocalPosition({0, 0, -kCrowdDistanceBehind});
    // The manager pointed the follower at the new track; it starts from that track's start.
    follow->InitTrack();
    StandAtTrackStart();
    crowd->Recount();
}

// Nothing moves the piece before the first touch: it waits where the track begins, facing
// along it, wherever in the world the level put the track.
void PlayerComposition::StandAtTrackStart() {
    const Brevane::TrackBuilder::TrackInfo* track = follow->TrackInfo.Get();
    if (!track || !track->Track) {
        return;
    }
    follow->Move(0.0f);
    const engine::Vec3 heading =
        track->Track->EvaluateTime(kHeadingProbe) - track->Track->EvaluateTime(0.0f);
    if (heading.Magnitude() > 0.0f) {
        root->transform().setRotation(engine::Quat::LookRotation(heading, engine::Vec3::Up()));
    }
}
