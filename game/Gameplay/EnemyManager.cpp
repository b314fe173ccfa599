#include "game/Gameplay/EnemyManager.h"

#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/Gameplay/EnemyPieceHandler.h"

namespace {
// Shares of a knock-away push: out to the side, onward away from the hitter, and up.
constexpr float kSideShare = 1.0f;
constexpr float kOnwardShare = 0.5f;
constexpr float kLiftShare = 0.5f;
}  // namespace

void EnemyManager::OnStart() {
    const EnemyPieceHandler* handler = node().GetComponent<EnemyPieceHandler>();
    enemyLevel = handler->level.Value();
    body = handler->body;
    animator = handler->animator;
}

void EnemyManager::TakeHit(engine::Vec3 dir) {
    MoveToDeadLayer();
    StartRoutine(AddForceHit(dir));
    LoseAnimation();
}

void EnemyManager::HitPlayerAnimation() {
    MoveToDeadLayer();
    animator->SetTrigger("fight");
    body->setIsKinematic(true);
}

engine::Routine EnemyManager::AddForceHit(engine::Vec3 dir) {
    body->setIsKinematic(false);
    co_await engine::WaitSeconds{delay};
    body->AddForce(KnockDirection(dir) * static_cast<float>(force.Value()),
                   engine::ForceMode::Force);
}

// Out to the side of the road the enemy was hit on, onward and up: never back at the piece
// that hit it and the camera behind it, where it would fly through the view.
engine::Vec3 EnemyManager::KnockDirection(engine::Vec3 dir) const {
    const engine::Vec3 onward = engine::Vec3{dir.x, 0.0f, dir.z}.Normalized();
    const engine::Vec3 right = transform().right();
    const float side = engine::Vec3::Dot(onward, right) < 0.0f ? -1.0f : 1.0f;
    return (right * (side * kSideShare) + onward * kOnwardShare + engine::Vec3::Up() * kLiftShare)
        .Normalized();
}

void EnemyManager::LoseAnimation() {
    animator->SetTrigger("lose");
}

// Out of the fight for good: no side meets it, and no sensor that still could takes it for an
// enemy (a friend waiting on the road, say, where a knocked piece may land).
void EnemyManager::MoveToDeadLayer() {
    body->node().setLayer(world().layers().NameToLayer("DeadEnemy"));
    body->node().setTag("Untagged");
}
