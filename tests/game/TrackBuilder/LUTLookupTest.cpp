/*
 * Holds the fast table lookups between time and distance to the exact results of their plain
 * scanning counterparts. Each case supplies a table, either evaluated from a track or written by
 * hand; its two columns are pulled apart, probe arguments are derived from each column, and both
 * lookups are asked the same question. Results are compared by bit pattern, so even a difference
 * in the last place counts.
 */
#include "game/TrackBuilder/LUTLookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/game/TrackBuilder/TrackTestTracks.h"

using Brevane::TrackBuilder::LUTElement;
using Brevane::TrackBuilder::LUTLookup;
using Brevane::TrackBuilder::Track;
using engine::Vec3;
using TrackTestTracks::Bits;

namespace {

// Arguments that probe every place where the two searches could part: each row's own value
// (joints included) and its float neighbours, each pair's middle, both ends and beyond, NaN,
// and a spread of random values over the whole table.
std::vector<float> ProbesFor(const std::vector<float>& column, std::uint32_t seed) {
    std::vector<float> probes{std::nanf(""), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), -0.0f, -1.0f};
    const float inf = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < column.size(); ++k) {
        probes.push_back(column[k]);
        // One float step either side of a row shows whether a search uses < where the other uses
        // <=.
        probes.push_back(std::nextafter(column[k], -inf));
        probes.push_back(std::nextafter(column[k], inf));
        if (k + 1 < column.size()) {
            probes.push_back((column[k] + column[k + 1]) * 0.5f);
        }
    }
    engine::Random random(seed);
    // An empty column has no back(), so 1 stands in for it. Otherwise the last row is taken as the
    // largest value, and the random range reaches 1 past both ends.
    const float last = column.empty() ? 1.0f : column.back();
    for (int i = 0; i < 2000; ++i) {
        probes.push_back(random.Range(-1.0f, last + 1.0f));
    }
    return probes;
}

void ExpectSameAsScan(const std::vector<LUTElement>& lut, const std::string& what) {
    std::vector<float> distances;
    std::vector<float> times;
    for (const LUTElement& row : lut) {
        distances.push_back(row.Distance);
        times.push_back(row.Time);
    }
    int mismatches = 0;
    // Comparing bits tells 0 from -0 and lets equal NaN patterns match, which == would not. The
    // count goes up for each failed check, but the && order prints just the first five, so a
    // broken search does not flood the log.
    for (float dx : ProbesFor(distances, 17)) {
        const float fast = LUTLookup::TimeFromDistance(lut, dx);
        const float scan = LUTLookup::TimeFromDistanceByScan(lut, dx);
        if (Bits(fast) != Bits(scan) && mismatches++ < 5) {
            ADD_FAILURE() << what << ": time from distance " << dx << ": " << fast << " vs scan "
                          << scan;
        }
        // Agreement is not enough here: both lookups could return the same NaN, for instance from
        // 0 / 0 on a plateau, and a time must be a number whatever the distance.
        if (std::isnan(fast) && mismatches++ < 5) {
            ADD_FAILURE() << what << ": NaN time for distance " << dx;
        }
    }
    for (float tx : ProbesFor(times, 29)) {
        const float fast = LUTLookup::DistanceFromTime(lut, tx);
        const float scan = LUTLookup::DistanceFromTimeByScan(lut, tx);
        if (Bits(fast) != Bits(scan) && mismatches++ < 5) {
            ADD_FAILURE() << what << ": distance from time " << tx << ": " << fast << " vs scan "
                          << scan;
        }
    }
    EXPECT_EQ(mismatches, 0) << what;
}

std::vector<LUTElement> TableOf(Track track, int resolution) {
    // Evaluation fills the table inside the track, which is why the track is taken by value: the
    // caller's object stays as it was.
    track.EvaluateParameters(resolution, true);
    return track.LUT;
}

// A track with coinciding points at its start and in its middle: plateaus of equal distances
// longer than a joint's two rows.
Track WithStops() {
    std::vector<Vec3> points = TrackTestTracks::Random(4, 5).Points();
    // Three more copies of anchor 6 make four equal points in a row, one whole segment of no
    // length, and keep the anchor, handle, handle pattern. The middle goes first because inserting
    // at the front would shift index 6.
    points.insert(points.begin() + 6, 3, points[6]);
    points.insert(points.begin(), 3, points[0]);
    return TrackTestTracks::FromPoints(points);
}

TEST(LUTLookupTest, BinarySearchGivesExactlyTheScansResult) {
    struct Case {
        const char* what;
        std::vector<LUTElement> lut;
    };
    const Case cases[] = {
        {"five segments at 1024", TableOf(TrackTestTracks::Random(5, 1), 1024)},
        {"twenty segments at 64", TableOf(TrackTestTracks::Random(20, 2), 64)},
        {"odd resolution", TableOf(TrackTestTracks::Random(6, 3), 7)},
        {"one sample per segment (all distances 0)", TableOf(TrackTestTracks::Random(3, 4), 1)},
        {"coinciding points at the start and inside", TableOf(WithStops(), 32)},
        {"single row", {{0.0f, 0.0f}}},
        {"empty", {}},
        {"hand-made plateaus",
         {{0, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 1}, {1, 1}, {1.25f, 1}, {1.5f, 2}}},
    };
    // In the hand-made table, times 0.75, 1 and 1.25 share distance 1, so a search by distance has
    // several rows to choose from and must pick the scan's one.
    for (const Case& c : cases) {
        ExpectSameAsScan(c.lut, c.what);
    }
}

}  // namespace
