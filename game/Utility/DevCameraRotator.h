#pragma once

#include "engine/scene/Behaviour.h"

// Turns its node 120 degrees per second about its own y axis: a camera rig for looking at a
// scene from all sides during development.
class DevCameraRotator : public engine::Behaviour {
protected:
    void OnUpdate() override;
};
