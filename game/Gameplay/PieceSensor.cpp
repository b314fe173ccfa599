/*
 * Ignores contacts until play has started, then checks the other object's tag and hands its
 * collider to the matching listeners.
 */
#include "game/Gameplay/PieceSensor.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scenode.h"

void PieceSensor::OnTriggerBegin(engine::Collider& other) {
    if (!isGamePlayStarted->Value()) {
        return;
    }
    const engine::Scenode& node = other.node();
    if (node.CompareTag("Enemy")) {
        enemyAhead.Invoke(&other);
    }
    if (node.CompareTag("Player")) {
        onCollideWithPlayer.Raise(&other);
    }
    // The end and boss events are optional; left unset, such a contact does nothing.
    if (node.CompareTag("EndTrack") && onPlayerReachEnd.IsSet()) {
        onPlayerReachEnd.Raise(&other);
    }
    if (node.CompareTag("Boss") && onPlayerHitBoss.IsSet()) {
        onPlayerHitBoss.Raise(&other);
    }
}
