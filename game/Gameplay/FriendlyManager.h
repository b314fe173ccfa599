#pragma once

#include "engine/core/Vec3.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Transform.h"
#include "engine/shared/CallbackList.h"
#include "engine/shared/EventRef.h"
#include "engine/shared/ValueRef.h"

class AnimationManager;

// A friendly piece: waits on the track, joins the player's crowd when touched, falls off alone
// when an enemy beats it, and at the finale jumps into the player's piece.
class FriendlyManager : public engine::Behaviour {
public:
    // Where a member beaten by an enemy goes: it meets what the crowd meets, and the road it
    // falls on.
    static constexpr const char* kBeatenLayer = "BeatenMember";

    // The piece's body object: it carries the collider and its own rigid body.
    engine::Transform* mesh = nullptr;
    engine::EventRef<bool> isWalking;
    engine::ValueRef<int> currentLevel;
    AnimationManager* animationManager = nullptr;
    // Thrown when the piece falls off.
    engine::Ref<engine::RigidBody> body;
    int initialLevel = 0;
    // Calls made once the piece has joined the crowd (its waiting look ends there).
    engine::CallbackList<> onAttachedToPlayer;

    void AttachToPlayer();
    void OnEnemyHitPlayer();
    void OnLevelFinished();
    int GetLevel() const { return currentLevel.Value(); }
    // Beaten by an enemy: fallen off for good.
    bool IsDead() const { return isDead; }
    void OnBaseLevelChanged() {}

    void FightBoss(engine::Vec3 bossPosition, float force);
    void OnMergeWithPlayer(engine::Vec3 playerPosition, float jumpPower, float jumpDuration);

protected:
    void OnCreate() override;

private:
    engine::RigidBody& MeshBody() const;

    // Its place in the level object, kept so that the level takes the piece with it.
    engine::Ref<engine::Scenode> baseParent;
    bool isDead = false;
};
