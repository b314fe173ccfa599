#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Caps the speed of a rigid body every physics step. The cap can be overridden for a while
// (counted in real seconds, so a pause does not lengthen it) or until further notice.
class RigidbodyVelocityLimiter : public engine::Behaviour {
public:
    float maxVelocity = 100.0f;

    void TemporarilyOverrideMaxVelocity(float newMax, float duration);
    void OverrideMaxVelocity(float newMax) { currMaxVelocity = newMax; }
    void RestoreInitialLimit() { currMaxVelocity = initialSpeedLimit; }

    // The authoring step: the body of the same node when none is set.
    void OnValidate();
    void setRigidbody(engine::RigidBody* body) { rigidbody = body; }
    float limit() const { return currMaxVelocity; }

protected:
    void OnCreate() override { currMaxVelocity = initialSpeedLimit = maxVelocity; }
    void OnPhysicsStep() override;

private:
    engine::Routine Restore(float duration);

    engine::Ref<engine::RigidBody> rigidbody;
    float currMaxVelocity = 100.0f;
    float initialSpeedLimit = 100.0f;
    engine::RoutineId tempVelocityCoroutine = 0;
};
