#pragma once

#include "engine/core/Quat.h"
#include "engine/scene/Behaviour.h"

// Keeps its node's world rotation as it was at creation, whatever its parents do.
class LockRotation : public engine::Behaviour {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Quat initialRotation;
};
