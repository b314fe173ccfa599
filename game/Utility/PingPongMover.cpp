/*
 * Moves the node along y by an eased triangle wave of the game clock.
 */
#include "game/Utility/PingPongMover.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

float PingPongMover::TriangleWave(float t) {
    // Using floor keeps the phase from 0 up to 2 for negative t too: 1.5 and -0.5 both have phase
    // 1.5 and return 0.5.
    const float phase = t - 2.0f * std::floor(t / 2.0f);
    return phase <= 1.0f ? phase : 2.0f - phase;
}

void PingPongMover::OnCreate() {
    startPos = lastPos = transform().position();
    if (randomReverse) {
        isReverse = world().random().Value() > 0.5f;
    }
}

void PingPongMover::OnUpdate() {
    const float a = easeCurve.Evaluate(TriangleWave(world().time().time() * speed));
    lastPos = startPos;
    lastPos.y = startPos.y + (isReverse ? -a : a) * magnitude;
    transform().setPosition(lastPos);
}
