#pragma once

#include <optional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Transform.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/EventRef.h"
#include "engine/shared/SharedVar.h"
#include "engine/shared/ValueRef.h"

namespace engine {
class Collider;
}

class FollowingBatPositionManager;
class FriendlyManager;
class PlayerMovement;

// The player's side as a whole: friends joining the crowd, the run ending when an enemy beats
// the player's own piece, the reset at every level load, and the finale at the track's end
// where the crowd merges into the piece and the piece is pushed at the boss.
class PlayerManager : public engine::Behaviour {
public:
    engine::EventChannel<>* OnLevelLose = nullptr;
    engine::EventRef<bool> playerReachedEndWithState;
    PlayerMovement* playerMovement = nullptr;
    engine::Ref<engine::RigidBody> body;
    // Sits on the crowd's parent; the crowd's members are its children.
    FollowingBatPositionManager* friendFollow = nullptr;
    // An effect object, restarted (deactivated and activated again) whenever a friend joins.
    engine::Ref<engine::Scenode> onJoinFX;
    engine::SharedVar<bool>* isGamePlayStarted = nullptr;
    engine::ValueRef<int> myLevel;
    engine::ValueRef<int> friendsMultiplayer;
    engine::ValueRef<float> force;
    engine::ValueRef<float> yForce;
    engine::ValueRef<engine::Vec2> yRange;
    engine::ValueRef<engine::Vec2> xRange;
    engine::EventChannel<>* onLevelWin = nullptr;
    engine::EventChannel<>* onLevelLose = nullptr;
    engine::Transform* cameraFollow = nullptr;
    engine::Vec3 originalPositionFollow;
    float cameraOffset = 0.0f;
    float mergeTime = 0.0f;
    float jumpPower = 0.0f;
    float jumpDuration = 0.0f;
    float scaleFactor = 0.0f;
    float scaleDuration = 0.0f;

    void OnLevelLoad();
    void OnCollideWithFriend(engine::Collider* friendCollider);
    void OnEnemyHitPlayer();
    void ReArrange();
    void OnReloadButtonClicked();

    void OnPlayerReachedEndTrack(engine::Collider* endTrack);
    void FightBoss(engine::Vec3 bossPosition);
    void OnPlayerHitBoss(engine::Collider* friendCollider);
    void OnFollowerHitBoss();
    void TestScale(engine::Vec3 target);
    // What the boss is measured against: the player's level plus the weighted levels of the
    // crowd's members right now.
    int Strength() const;

protected:
    void OnCreate() override;

private:
    // Without a boss position the merged piece has nothing to fight and wins on the spot.
    engine::Routine MergerWithPlayer(std::optional<engine::Vec3> bossPosition);
    void WinLevel();
    // The crowd as it is now, collected before any member is touched.
    std::vector<FriendlyManager*> CrowdMembers() const;
    void ThrowBodyBack();
    void StopMerge();

    bool isWinner = false;
    bool isReachedEnd = false;
    engine::RoutineId _merge = 0;
};
