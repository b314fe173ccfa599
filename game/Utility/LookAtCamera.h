#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

// A billboard: after every frame's updates its node's forward points at the main camera, with
// `worldUp` as up (a zero up becomes world up and stays so), then turns by its rotation before
// the first frame when `KeepOriginalRotation`, then by `additionalRotation` (Euler degrees).
class LookAtCamera : public engine::Behaviour {
public:
    engine::Vec3 worldUp = engine::Vec3::Up();
    bool KeepOriginalRotation = false;
    engine::Vec3 additionalRotation;

protected:
    void OnStart() override;
    void OnAfterUpdate() override;

private:
    engine::Quat _original;
};
