/*
 * Hands the boss's body over to physics and pushes it, with OnWin as the step that both ways of
 * falling share.
 */
#include "game/Gameplay/BossManager.h"

namespace {

// Fast enough that it is down before the win panel shows.
constexpr float kToppleRadiansPerSecond = 6.0f;

}  // namespace

void BossManager::OnPlayerReachedEndWithState(bool isWinner) {
    if (isWinner) {
        ReleaseBody();
    }
}

void BossManager::OnLevelLose() {
    animator->SetTrigger("fight");
}

void BossManager::OnWin(engine::Vec3 dir, float force) {
    ReleaseBody();
    dir.y = 0.25f;
    body->AddForce(-dir.Normalized() * force, engine::ForceMode::Force);
}

void BossManager::KnockOver(engine::Vec3 away, float force) {
    // OnWin pushes against its direction, so negating here makes the push go along `away`.
    OnWin(-away, force);
    // Up crossed with `away` is the level axis that tips the top toward `away`. The spin scales
    // with the horizontal length of `away`.
    body->setAngularVelocity(engine::Vec3::Cross(engine::Vec3::Up(), away) *
                             kToppleRadiansPerSecond);
}

void BossManager::ReleaseBody() {
    body->setIsKinematic(false);
    body->setConstraints(engine::RigidBodyConstraints::None);
}
