#pragma once

#include "engine/core/Vec3.h"

namespace Brevane::TrackBuilder {

// Arithmetic of one cubic segment: a start anchor, two control points, d end anchor.
// The polynomials are evaluated in expanded form with the terms summed in a fixed order, so a
// point on the curve is the same float on every platform and in every caller.
class Bezier {
public:
    static engine::Vec3 EvaluateSpace(const engine::Vec3& a, const engine::Vec3& b,
                                      const engine::Vec3& c, const engine::Vec3& d, float t);
    static engine::Vec3 EvaluateVelocity(const engine::Vec3& a, const engine::Vec3& b,
                                         const engine::Vec3& c, const engine::Vec3& d, float t);
    static engine::Vec3 EvaluateAcceleration(const engine::Vec3& a, const engine::Vec3& b,
                                             const engine::Vec3& c, const engine::Vec3& d, float t);
    // Signed curvature of the curve seen from above (x-z plane); NaN where that projection
    // stands still, so a climbing-only tangent is told apart from a straight one.
    static float EvaluateCurvature(const engine::Vec3& a, const engine::Vec3& b,
                                   const engine::Vec3& c, const engine::Vec3& d, float t);
};

}  // namespace Brevane::TrackBuilder
