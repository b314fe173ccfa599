#pragma once

#include "engine/core/Vec3.h"

namespace Brevane::TrackBuilder {

// One full sample of the track, passed around by value.
struct PointInfo {
    float Time = 0.0f;  // track-wide time: segment index plus the local parameter
    engine::Vec3 Position;
    engine::Vec3 Velocity;
    engine::Vec3 Acceleration;
    float Curvature = 0.0f;  // x-z curvature, NaN where the projection has no velocity
    bool Enabled = false;    // the segment's status, not a property of the point itself

    PointInfo() = default;
    // `t` is kept as given; the segment is evaluated at its fractional part, so a whole-number
    // time lands on the start anchor of the points passed in.
    PointInfo(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
              const engine::Vec3& d, float t, bool enabled);
};

}  // namespace Brevane::TrackBuilder
