#include "game/Gameplay/EnemyManager.h"

#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/Gameplay/EnemyPieceHandler.h"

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
    const engine::Vec3 push = -dir.Normalized() * static_cast<float>(force.Value());
    body->AddForce(push, engine::ForceMode::Force);
}

void EnemyManager::LoseAnimation() {
    animator->SetTrigger("lose");
}

void EnemyManager::MoveToDeadLayer() {
    body->node().setLayer(world().layers().NameToLayer("DeadEnemy"));
}
