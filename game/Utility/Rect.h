#pragma once

#include "engine/core/Vec2.h"

namespace Brevane {

// An upright rectangle from its lower corner and its size.
struct Rect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return xMin + width; }
    float yMax() const { return yMin + height; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Brevane
