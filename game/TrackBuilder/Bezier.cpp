/*
 * Evaluates a cubic segment and its first two derivatives in t as weighted sums of its four
 * points; the curvature is built from those derivatives.
 */
#include "game/TrackBuilder/Bezier.h"

#include <cmath>
#include <limits>

namespace Brevane::TrackBuilder {

using engine::Vec3;

Vec3 Bezier::EvaluateSpace(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float t) {
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

// Per unit of t, not per unit of length: at t = 0 the weights are -3, 3, 0, 0, giving 3(b - a).
Vec3 Bezier::EvaluateVelocity(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float t) {
    return a * (-3.0f * t * t + 6.0f * t - 3.0f) + b * (9.0f * t * t - 12.0f * t + 3.0f) +
           c * (6.0f * t - 9.0f * t * t) + d * (3.0f * t * t);
}

Vec3 Bezier::EvaluateAcceleration(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                                  float t) {
    return a * (6.0f - 6.0f * t) + b * (18.0f * t - 12.0f) + c * (6.0f - 18.0f * t) +
           d * (6.0f * t);
}

float Bezier::EvaluateCurvature(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                                float t) {
    const Vec3 v = EvaluateVelocity(a, b, c, d, t);
    const Vec3 w = EvaluateAcceleration(a, b, c, d, t);
    // Positive where the heading turns from +x towards +z.
    const float numerator = v.x * w.z - v.z * w.x;
    const float denominator = std::pow(v.x * v.x + v.z * v.z, 1.5f);
    // Reached at t = 0 when a and b coincide in x and z; NaN equals nothing, itself included, so
    // callers must test with isnan.
    if (denominator == 0.0f) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return numerator / denominator;
}

}  // namespace Brevane::TrackBuilder
