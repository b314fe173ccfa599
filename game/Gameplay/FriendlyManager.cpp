#include "game/Gameplay/FriendlyManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/Gameplay/AnimationManager.h"
#include "game/Gameplay/PieceSensor.h"
#include "game/Gameplay/PlayerManager.h"

namespace {
// Strength of the backward throw of a piece that an enemy has beaten.
constexpr float kFallForce = 50.0f;
}  // namespace

void FriendlyManager::OnCreate() {
    baseParent = node().parent();
}

void FriendlyManager::AttachToPlayer() {
    transform().setLocalRotation(engine::Quat::Identity());
    animationManager->Slide();
    mesh->node().setLayer(world().layers().NameToLayer("Player"));
    isWalking.Raise(true);
    // From now on the crowd's parent and the formation's moves carry the piece, not physics.
    MeshBody().setConstraints(engine::RigidBodyConstraints::FreezeAll);
    if (auto* sensor = mesh->node().GetComponent<PieceSensor>()) {
        sensor->setEnabled(true);
    }
    onAttachedToPlayer.Invoke();
}

void FriendlyManager::OnEnemyHitPlayer() {
    engine::Log::Info("EnemyHitPlayer");
    if (isDead) {
        return;
    }
    isDead = true;
    // Left behind where it was beaten while the crowd runs on, and out of the game for the rest
    // of the level: nothing of the player's side takes it for a friend, and it senses nothing.
    node().SetParent(baseParent.Get(), true);
    mesh->node().setTag("Untagged");
    mesh->node().setLayer(world().layers().NameToLayer(kBeatenLayer));
    if (auto* sensor = mesh->node().GetComponent<PieceSensor>()) {
        sensor->setEnabled(false);
    }
    body->setUseGravity(true);
    body->setConstraints(engine::RigidBodyConstraints::None);
    body->AddForce(-transform().forward() * kFallForce, engine::ForceMode::Force);
    animationManager->Lose();
    engine::TweenSystem::In(world()).Kill(node());
    world().FindFirst<PlayerManager>()->ReArrange();
}

void FriendlyManager::OnLevelFinished() {
    node().SetParent(baseParent.Get(), true);
}

void FriendlyManager::FightBoss(engine::Vec3 bossPosition, float force) {
    animationManager->StopSlide();
    engine::RigidBody& meshBody = MeshBody();
    meshBody.setConstraints(engine::RigidBodyConstraints::FreezeRotation);
    const engine::Vec3 toBoss = (bossPosition - mesh->position()).Normalized();
    meshBody.AddForce(toBoss * force, engine::ForceMode::Force);
}

void FriendlyManager::OnMergeWithPlayer(engine::Vec3 playerPosition, float jumpPower,
                                        float jumpDuration) {
    animationManager->StopSlide();
    MeshBody().setIsKinematic(true);
    engine::TweenSystem::In(world())
        .JumpTo(node(), playerPosition, jumpPower, 1, jumpDuration)
        .OnComplete([this] { world().Destroy(node()); });
}

engine::RigidBody& FriendlyManager::MeshBody() const {
    return *mesh->node().GetComponent<engine::RigidBody>();
}
