#pragma once

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"

// Shakes its node's local position on request; a new shake first ends the running one, so
// shakes never pile up. Put it on a node that nothing else places every frame (a child of the
// camera rig that the camera brain drives, for instance), or the shake is overwritten.
class CameraShake : public engine::Behaviour {
public:
    float shakeDuration = 0.0f;
    engine::Ease shakeEase = engine::Ease::Unset;
    engine::Vec3 shakeStrenght;
    int vibrato = 0;
    float randomness = 0.0f;

    void Shake();
    // A shake of `scale` times the configured strength, for lesser knocks.
    void Shake(float scale);
};
