#pragma once

namespace engine {

// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; the Back curves
// overshoot in between). Unset means "the tween system's default curve".
enum class Ease {
    Unset,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// Unset evaluates as Linear; tweens resolve Unset to their system's default before calling.
float EaseValue(Ease ease, float t);

}  // namespace engine
