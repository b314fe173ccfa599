#pragma once

#include "engine/core/Color.h"

namespace Brevane::TrackBuilder {

// Segment colours of the track editor: green for shown segments, red for hidden ones, the
// brighter shade for the selected one.
class TBColors {
public:
    static constexpr engine::Color ActiveSegment{0.0f, 0.75f, 0.0f, 1.0f};
    static constexpr engine::Color ActiveSegmentSelected{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color InactiveSegment{0.5f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color InactiveSegmentSelected{1.0f, 0.0f, 0.0f, 1.0f};

    static engine::Color GetSegmentColor(bool active, bool selected);
};

}  // namespace Brevane::TrackBuilder
