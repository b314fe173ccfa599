#pragma once

#include "engine/core/Vec2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen as the platform reports it for this frame. Positions are pixels,
// x to the right and y upward from the bottom edge.
struct Touch {
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
    int fingerId = 0;
    int tapCount = 0;
    Vec2 deltaPosition;
    float deltaTime = 0.0f;
    Vec2 rawPosition;
};

}  // namespace engine
