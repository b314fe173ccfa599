#include "game/Gameplay/PlayerManager.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/Gameplay/AnimationManager.h"
#include "game/Gameplay/BossManager.h"
#include "game/Gameplay/EvolutionManager.h"
#include "game/Gameplay/FollowingBatPositionManager.h"
#include "game/Gameplay/FriendlyManager.h"
#include "game/Gameplay/PlayerMovement.h"
#include "game/TrackBuilder/TrackInfo.h"

using engine::RigidBodyConstraints;

namespace {
// Strength of the backward throw of the player's piece when it is beaten.
constexpr float kKnockBackForce = 100.0f;
// The camera point rises and moves back along this diagonal as the crowd merges.
const engine::Vec3 kCameraRetreat = engine::Vec3{0.0f, 1.0f, -1.0f}.Normalized();
constexpr float kCameraRetreatPerMember = 0.2f;
constexpr float kCameraSecondsPerMember = 0.1f;
constexpr float kGrowthPunchSeconds = 0.1f;
constexpr int kGrowthPunchVibrato = 10;
constexpr float kGrowthPunchElasticity = 1.0f;
constexpr float kTestScaleStep = 0.1f;
// A push that has not reached the boss by then never will (it stopped short or left the road):
// the fight is played out as the strength shown on screen decided it, so no finale waits for
// ever. Far longer than any push takes to land.
constexpr float kPushLandsWithinSeconds = 3.0f;
}  // namespace

void PlayerManager::OnCreate() {
    originalPositionFollow = cameraFollow->localPosition();
}

void PlayerManager::OnLevelLoad() {
    StopMerge();
    isReachedEnd = false;
    auto& movement = *node().GetComponent<PlayerMovement>();
    movement.trackFollow->TrackInfo = world().FindFirst<Brevane::TrackBuilder::TrackInfo>();
    movement.allowMoving.SetValue(true);

    transform().setPosition(engine::Vec3::Zero());
    transform().setRotation(engine::Quat::Identity());

    body->setIsKinematic(true);
    body->transform().setLocalPosition(engine::Vec3::Zero());
    body->transform().setLocalRotation(engine::Quat::Identity());
    body->setConstraints(RigidBodyConstraints::FreezeRotation |
                         RigidBodyConstraints::FreezePositionY |
                         RigidBodyConstraints::FreezePositionZ);
    body->setIsKinematic(false);

    cameraFollow->node().SetParent(&body->node(), true);
    cameraFollow->setLocalPosition(originalPositionFollow);

    node().GetComponentInChildren<EvolutionManager>()->ResetObjects();
}

void PlayerManager::OnCollideWithFriend(engine::Collider* friendCollider) {
    if (isReachedEnd) {
        return;
    }
    auto* friendly = friendCollider->node().GetComponentInParent<FriendlyManager>();
    // A member that fell off is out for the rest of the level.
    if (friendly == nullptr || friendly->IsDead()) {
        return;
    }
    friendCollider->node().parent()->SetParent(&friendFollow->node(), true);
    friendly->AttachToPlayer();
    friendFollow->ReArrangeBowling(true);
    if (onJoinFX) {
        // Restarting the effect object lets whatever plays on it start over.
        onJoinFX->SetActive(false);
        onJoinFX->SetActive(true);
    }
}

void PlayerManager::OnEnemyHitPlayer() {
    isReachedEnd = true;
    // The camera stays with the root rather than follow the body that is about to fly off.
    cameraFollow->node().SetParent(&node(), true);
    playerMovement->allowMoving.SetValue(false);
    isGamePlayStarted->SetValue(false);
    ThrowBodyBack();
    for (FriendlyManager* member : CrowdMembers()) {
        member->OnEnemyHitPlayer();
    }
    OnLevelLose->Raise();
}

void PlayerManager::ReArrange() {
    if (!isReachedEnd) {
        friendFollow->ReArrangeBowling(true);
    }
}

void PlayerManager::OnReloadButtonClicked() {
    // The members are about to go with the level object; the merge must not reach for them.
    StopMerge();
    isGamePlayStarted->SetValue(false);
    for (FriendlyManager* member : CrowdMembers()) {
        member->OnLevelFinished();
    }
}

// Summed in 64 bits and held to the int range: a crowd strong enough to overflow must still
// count as strong, never wrap to a negative strength that loses a won finale.
int PlayerManager::Strength() const {
    long long crowdLevel = 0;
    for (const FriendlyManager* member : CrowdMembers()) {
        crowdLevel += member->GetLevel();
    }
    constexpr long long kLowest = std::numeric_limits<int>::min();
    constexpr long long kHighest = std::numeric_limits<int>::max();
    crowdLevel = std::clamp(crowdLevel, kLowest, kHighest);
    const long long strength = myLevel.Value() + friendsMultiplayer.Value() * crowdLevel;
    return static_cast<int>(std::clamp(strength, kLowest, kHighest));
}

void PlayerManager::OnPlayerReachedEndTrack(engine::Collider* endTrack) {
    body->transform().setLocalPosition(engine::Vec3::Zero());
    isReachedEnd = true;
    endTrack->setEnabled(false);
    node().GetComponent<PlayerMovement>()->allowMoving.SetValue(false);

    const int strength = Strength();
    const BossManager* boss = world().FindFirst<BossManager>();
    // A tie goes to the boss; a level without one is won by reaching its end.
    isWinner = !boss || boss->level.Value() < strength;

    StopMerge();
    if (!boss) {
        _merge = StartRoutine(MergerWithPlayer(std::nullopt));
        return;
    }
    const engine::Vec3 bossGround = boss->transform().position();
    _merge =
        StartRoutine(MergerWithPlayer(engine::Vec3{bossGround.x, yForce.Value(), bossGround.z}));
}

engine::Routine PlayerManager::MergerWithPlayer(std::optional<engine::Vec3> bossPosition) {
    std::vector<engine::Ref<FriendlyManager>> allFriends;
    for (FriendlyManager* member : CrowdMembers()) {
        allFriends.emplace_back(member);
    }
    engine::Ref<engine::Scenode> scaleBody =
        node().GetComponentInChildren<EvolutionManager>()->currentObject;
    const float n = static_cast<float>(allFriends.size());
    const float timeBetweenEachPlayer = allFriends.empty() ? 0.0f : mergeTime / n;

    engine::TweenSystem& tweens = engine::TweenSystem::In(world());
    tweens.MoveLocalPosition(
        cameraFollow->node(),
        cameraFollow->localPosition() + kCameraRetreat * (kCameraRetreatPerMember * n),
        kCameraSecondsPerMember * n);

    for (std::size_t i = 0; i < allFriends.size(); ++i) {
        // A member gone meanwhile has nothing left to merge.
        if (!allFriends[i]) {
            continue;
        }
        allFriends[i]->OnMergeWithPlayer(transform().position(), jumpPower, jumpDuration);
        co_await engine::WaitSeconds{timeBetweenEachPlayer};
        if (scaleBody) {
            const engine::Vec3 growth = engine::Vec3::One() * scaleFactor;
            scaleBody->transform().setLocalScale(scaleBody->transform().localScale() + growth);
            tweens.PunchScale(*scaleBody, -growth, kGrowthPunchSeconds, kGrowthPunchVibrato,
                              kGrowthPunchElasticity);
        }
        co_await engine::WaitSeconds{kGrowthPunchSeconds};
    }
    if (!bossPosition) {
        playerReachedEndWithState.Raise(isWinner);
        WinLevel();
        co_return;
    }
    FightBoss(*bossPosition);
    playerReachedEndWithState.Raise(isWinner);
    co_await engine::WaitSeconds{kPushLandsWithinSeconds};
    if (isGamePlayStarted->Value()) {
        // The push never landed: a piece grown big sails over a small boss. A beaten boss
        // still goes down, away from where the piece came.
        BossManager* boss = world().FindFirst<BossManager>();
        if (isWinner && boss) {
            boss->KnockOver(transform().forward(), force.Value());
        }
        OnPlayerHitBoss(nullptr);
    }
}

void PlayerManager::FightBoss(engine::Vec3 bossPosition) {
    body->setConstraints(RigidBodyConstraints::FreezeRotation);
    const engine::Vec3 toBoss = (bossPosition - body->transform().position()).Normalized();
    body->AddForce(toBoss * force.Value(), engine::ForceMode::Force);
}

void PlayerManager::OnPlayerHitBoss(engine::Collider* /*friendCollider*/) {
    if (!isGamePlayStarted->Value()) {
        return;
    }
    if (isWinner) {
        // The push flew level; after the blow the piece comes down instead of floating on.
        body->setUseGravity(true);
        WinLevel();
        return;
    }
    if (BossManager* boss = world().FindFirst<BossManager>()) {
        boss->OnLevelLose();
    }
    // The throw turns the piece around: its flight at the boss stops first, or the throw would
    // only slow it and it would end up inside the boss.
    body->setVelocity(engine::Vec3::Zero());
    ThrowBodyBack();
    for (FriendlyManager* member : CrowdMembers()) {
        member->OnEnemyHitPlayer();
    }
    onLevelLose->Raise();
    isGamePlayStarted->SetValue(false);
}

void PlayerManager::WinLevel() {
    onLevelWin->Raise();
    node().GetComponentInChildren<AnimationManager>()->HitBoss();
    isGamePlayStarted->SetValue(false);
}

void PlayerManager::OnFollowerHitBoss() {
    if (isGamePlayStarted->Value()) {
        OnPlayerHitBoss(nullptr);
    }
}

void PlayerManager::TestScale(engine::Vec3 /*target*/) {
    engine::TweenSystem::In(world()).MoveLocalPosition(
        cameraFollow->node(), cameraFollow->localPosition() + kCameraRetreat * kTestScaleStep,
        kTestScaleStep);
}

std::vector<FriendlyManager*> PlayerManager::CrowdMembers() const {
    std::vector<FriendlyManager*> members;
    friendFollow->node().GetComponentsInChildren(members);
    return members;
}

void PlayerManager::ThrowBodyBack() {
    body->setUseGravity(true);
    body->setConstraints(RigidBodyConstraints::None);
    body->AddForce(-transform().forward() * kKnockBackForce, engine::ForceMode::Force);
}

void PlayerManager::StopMerge() {
    if (_merge != 0) {
        StopRoutine(_merge);
        _merge = 0;
    }
}
