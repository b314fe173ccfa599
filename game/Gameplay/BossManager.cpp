#include "game/Gameplay/BossManager.h"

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

void BossManager::ReleaseBody() {
    body->setIsKinematic(false);
    body->setConstraints(engine::RigidBodyConstraints::None);
}
