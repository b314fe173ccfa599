#include "game/Camera/CameraShake.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

void CameraShake::Shake() {
    Shake(1.0f);
}

void CameraShake::Shake(float scale) {
    engine::TweenSystem& tweens = engine::TweenSystem::In(world());
    // The running shake jumps to its end, the resting place, so the new one starts from there.
    tweens.Complete(node(), false);
    tweens.ShakeLocalPosition(node(), shakeDuration, shakeStrenght * scale, vibrato, randomness)
        .SetEase(shakeEase);
}
