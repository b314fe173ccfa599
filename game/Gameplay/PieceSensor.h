#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/CallbackList.h"
#include "engine/shared/EventRef.h"
#include "engine/shared/SharedVar.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

// Sorts what a piece of the player's side runs into by the other object's tag and passes it
// on. Only trigger contacts count, and only while the level is being played.
class PieceSensor : public engine::Behaviour {
public:
    // Kept for configuration; solid collisions decide nothing, so it is never raised.
    engine::EventRef<const engine::Collision*> onEnemyAttack;
    engine::EventRef<engine::Collider*> onCollideWithPlayer;
    engine::EventRef<engine::Collider*> onPlayerReachEnd;
    engine::EventRef<engine::Collider*> onPlayerHitBoss;
    engine::CallbackList<engine::Collider*> enemyAhead;
    engine::SharedVar<bool>* isGamePlayStarted = nullptr;

protected:
    void OnTriggerBegin(engine::Collider& other) override;
};
