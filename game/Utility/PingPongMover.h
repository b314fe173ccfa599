#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

// Bobs its node up and down (or down and up when `isReverse`) by `magnitude` from where it was
// created. The phase comes from the game clock, not from the mover's own age, so movers with
// the same settings move in step whenever each was made.
class PingPongMover : public engine::Behaviour {
public:
    float speed = 1.0f;
    float magnitude = 0.5f;
    bool isReverse = false;
    bool randomReverse = false;
    engine::AnimationCurve easeCurve;

    // 0 to 1 over one unit of `t`, back to 0 over the next.
    static float TriangleWave(float t);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Vec3 startPos;
    engine::Vec3 lastPos;
};
