#pragma once

#include <vector>

#include "game/TrackBuilder/LUTElement.h"

namespace Brevane::TrackBuilder {

// Conversions between distance and time through an arc-length table.
//
// The rule: the earliest neighbouring pair (k, k + 1) whose values bracket the argument, both
// ends inclusive, and linear interpolation inside it. A joint is one row (the next segment's
// first sample), and the last row is the track's end anchor at time SegmentCount.
//
// Cases the rule leaves open, settled so that a caller always gets a time inside the table
// (which EvaluateTime accepts, the last row's included) and never NaN:
// - an empty table gives 0;
// - an argument below the first row, or NaN, gives the first row's value; one above the last
//   row gives the last row's value (a table rebuilt at a lower resolution can be shorter than
//   the length a follower measured earlier);
// - a bracketing pair of zero width (where a step of the track has no length, for example a
//   segment whose four points coincide) gives the pair's first value instead of 0 / 0.
//
// The By-Scan functions walk the table pair by pair from the start, exactly as the rule reads;
// they are the reference the fast ones are tested and measured against. The fast ones find
// the same pair by binary search, relying on the table being ordered (non-decreasing distances
// and times), which EvaluateParameters guarantees for finite points. Neither allocates.
class LUTLookup {
public:
    static float TimeFromDistance(const std::vector<LUTElement>& lut, float dx);
    static float DistanceFromTime(const std::vector<LUTElement>& lut, float tx);

    static float TimeFromDistanceByScan(const std::vector<LUTElement>& lut, float dx);
    static float DistanceFromTimeByScan(const std::vector<LUTElement>& lut, float tx);
};

}  // namespace Brevane::TrackBuilder
