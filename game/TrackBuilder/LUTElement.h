#pragma once

namespace Brevane::TrackBuilder {

// One row of the arc-length table: a track-wide time and the distance travelled to reach it.
struct LUTElement {
    float Time = 0.0f;
    float Distance = 0.0f;

    constexpr LUTElement() = default;
    constexpr LUTElement(float time, float distance) : Time(time), Distance(distance) {}
    constexpr bool operator==(const LUTElement&) const = default;
};

}  // namespace Brevane::TrackBuilder
