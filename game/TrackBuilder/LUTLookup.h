#pragma once

#include <vector>

#include "game/TrackBuilder/LUTElement.h"

namespace Brevane::TrackBuilder {

// Conversions between distance and time through an arc-length table.
//
// The rule: the earliest neighbouring pair (k, k + 1) whose values bracket the argument, both
// ends inclusive, and linear interpolation inside it. At a joint two neighbouring rows share a
// distance, so a distance that equals a joint's resolves to the end of the earlier segment.
//
// Cases the rule leaves open, settled so that a caller always gets a time inside the table
// (which EvaluateTime accepts) and never NaN:
// - an empty table gives 0;
// - an argument below the first row, or NaN, gives the first row's value; one above the last
//   row gives the last row's value (a table rebuilt at a lower resolution can be shorter than
//   the length a follower measured earlier);
// - a bracketing pair of zero width (possible only at the very start, when the first step of a
//   track has no length, for example a first segment whose four points coincide) gives the
//   pair's first value instead of 0 / 0.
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
