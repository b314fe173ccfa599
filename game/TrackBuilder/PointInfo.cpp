/*
 * Fills one track sample by evaluating a single Bezier segment at one local parameter.
 */
#include "game/TrackBuilder/PointInfo.h"

#include <cmath>

#include "game/TrackBuilder/Bezier.h"

namespace Brevane::TrackBuilder {

PointInfo::PointInfo(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                     const engine::Vec3& d, float t, bool enabled)
    : Time(t), Enabled(enabled) {
    // Time 2.25 gives 0.25 and time 3 gives 0, so a, b, c, d must belong to the segment starting
    // there.
    const float local = std::fmod(t, 1.0f);
    Position = Bezier::EvaluateSpace(a, b, c, d, local);
    Velocity = Bezier::EvaluateVelocity(a, b, c, d, local);
    Acceleration = Bezier::EvaluateAcceleration(a, b, c, d, local);
    Curvature = Bezier::EvaluateCurvature(a, b, c, d, local);
}

}  // namespace Brevane::TrackBuilder
