#pragma once

#include "engine/core/Vec3.h"

namespace Brevane::TrackBuilder {

// The straight piece of road between two kept cross-sections, from `from` to `to`.
struct Chord {
    engine::Vec3 from;
    engine::Vec3 to;

    // Where on the chord is nearest `point`, as a fraction 0..1 from `from`.
    float NearestFraction(const engine::Vec3& point) const;
    float DistanceTo(const engine::Vec3& point) const;
    // The least distance between a point of this chord and a point of `other`.
    float DistanceTo(const Chord& other) const;
    float Length() const { return engine::Vec3::Distance(from, to); }
};

}  // namespace Brevane::TrackBuilder
