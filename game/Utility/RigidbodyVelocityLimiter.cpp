/*
 * Trims a body's velocity to the current cap on physics steps, and runs the routine that ends a
 * timed override.
 */
#include "game/Utility/RigidbodyVelocityLimiter.h"

#include "engine/scene/Scenode.h"

void RigidbodyVelocityLimiter::OnValidate() {
    if (!rigidbody) {
        rigidbody = node().GetComponent<engine::RigidBody>();
    }
}

void RigidbodyVelocityLimiter::TemporarilyOverrideMaxVelocity(float newMax, float duration) {
    currMaxVelocity = newMax;
    // Stops the pending restore first. With a 5 second override renewed after 3 seconds, the old
    // routine would otherwise lift the new cap at 5 seconds instead of 8.
    if (tempVelocityCoroutine != 0) {
        StopRoutine(tempVelocityCoroutine);
    }
    tempVelocityCoroutine = StartRoutine(Restore(duration));
}

engine::Routine RigidbodyVelocityLimiter::Restore(float duration) {
    co_await engine::WaitRealSeconds{duration};
    RestoreInitialLimit();
}

void RigidbodyVelocityLimiter::OnPhysicsStep() {
    engine::RigidBody* body = rigidbody.Get();
    if (!body) {
        return;
    }
    const engine::Vec3 velocity = body->velocity();
    if (velocity.Magnitude() > currMaxVelocity) {
        // Keeps the direction and changes only the length: (6, 8, 0) under a cap of 5 becomes (3,
        // 4, 0).
        body->setVelocity(velocity.Normalized() * currMaxVelocity);
    }
}
