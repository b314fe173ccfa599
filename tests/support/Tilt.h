#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Transform.h"

// Degrees between a node's up axis and the world's.
inline float TiltDegrees(const engine::Transform& t) {
    const float cosine = std::clamp(engine::Vec3::Dot(t.up(), engine::Vec3::Up()), -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}
