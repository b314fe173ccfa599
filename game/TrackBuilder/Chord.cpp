#include "game/TrackBuilder/Chord.h"

#include <algorithm>

namespace Brevane::TrackBuilder {

using engine::Vec3;

namespace {

Vec3 At(const Chord& chord, float fraction) {
    return Vec3::Lerp(chord.from, chord.to, fraction);
}

}  // namespace

float Chord::NearestFraction(const Vec3& point) const {
    const Vec3 along = to - from;
    const float lengthSquared = along.SqrMagnitude();
    if (lengthSquared == 0.0f) {
        return 0.0f;
    }
    return std::clamp(Vec3::Dot(point - from, along) / lengthSquared, 0.0f, 1.0f);
}

float Chord::DistanceTo(const Vec3& point) const {
    return Vec3::Distance(point, At(*this, NearestFraction(point)));
}

// The nearest pair lies on the line through both chords where they are not parallel; when
// the fraction that gives on one chord falls outside it, the nearest pair has an end of one
// chord in it, and then the nearest of the four end-to-chord distances is the answer.
float Chord::DistanceTo(const Chord& other) const {
    const Vec3 u = to - from;
    const Vec3 v = other.to - other.from;
    const Vec3 w = from - other.from;
    const float a = Vec3::Dot(u, u);
    const float b = Vec3::Dot(u, v);
    const float c = Vec3::Dot(v, v);
    const float d = Vec3::Dot(u, w);
    const float e = Vec3::Dot(v, w);
    const float denominator = a * c - b * b;
    if (denominator > 1e-6f * a * c) {
        const float s = (b * e - c * d) / denominator;
        const float t = (a * e - b * d) / denominator;
        if (s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f) {
            return Vec3::Distance(At(*this, s), At(other, t));
        }
    }
    return std::min({DistanceTo(other.from), DistanceTo(other.to), other.DistanceTo(from),
                     other.DistanceTo(to)});
}

}  // namespace Brevane::TrackBuilder
