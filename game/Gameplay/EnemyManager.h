#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Vec3.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/shared/ValueRef.h"

// An enemy's level and its two reactions: knocked away by a piece of at least its level, or
// beating the piece that ran into it. Sits beside the EnemyPieceHandler that built its piece.
class EnemyManager : public engine::Behaviour {
public:
    int enemyLevel = 0;
    engine::Ref<engine::RigidBody> body;
    engine::ValueRef<int> force;
    engine::Ref<engine::Animator> animator;
    float delay = 0.0f;

    // `dir` points from the piece that hit toward this enemy.
    void TakeHit(engine::Vec3 dir);
    void HitPlayerAnimation();

protected:
    void OnStart() override;

private:
    // The body is let go at once; the push waits `delay` so the lose animation reads first.
    engine::Routine AddForceHit(engine::Vec3 dir);
    engine::Vec3 KnockDirection(engine::Vec3 dir) const;
    void LoseAnimation();
    void MoveToDeadLayer();
};
