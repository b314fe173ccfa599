/*
 * Checks distances from a straight piece between two end points to a point and to another such
 * piece. Each table row is chosen so that the nearest spot, an end or somewhere between, can be
 * worked out by hand.
 */
#include "game/TrackBuilder/Chord.h"

#include <gtest/gtest.h>

using Brevane::TrackBuilder::Chord;
using engine::Vec3;

namespace {

// The last row tells a chord from its line: (3, 0, -4) is 3 from the line but sqrt(9 + 16) = 5
// from the start point.
TEST(Chord, DistanceToAPointIsToItsNearestPointNotItsLine) {
    const Chord chord{{0, 0, 0}, {0, 0, 10}};
    struct Case {
        const char* what;
        Vec3 point;
        float distance;
    } cases[] = {
        {"beside the middle", {3, 0, 5}, 3.0f},
        {"on it", {0, 0, 7}, 0.0f},
        {"beyond its end, on its line", {0, 0, 14}, 4.0f},
        {"before its start, off its line", {3, 0, -4}, 5.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(chord.DistanceTo(c.point), c.distance, 1e-5f) << c.what;
    }
    // With equal ends there is no direction to project on, and dividing by the squared length
    // would give NaN; the distance is that to the single point, 7 - 3 = 4.
    const Chord point{{1, 2, 3}, {1, 2, 3}};
    EXPECT_NEAR(point.DistanceTo(Vec3{1, 2, 7}), 4.0f, 1e-6f) << "a chord of no length";
}

TEST(Chord, DistanceBetweenChords) {
    struct Case {
        const char* what;
        Chord a, b;
        float distance;
    } cases[] = {
        {"crossing", {{-1, 0, 0}, {1, 0, 0}}, {{0, 0, -1}, {0, 0, 1}}, 0.0f},
        {"crossing over, one above", {{-1, 0, 0}, {1, 0, 0}}, {{0, 5, -1}, {0, 5, 1}}, 5.0f},
        {"side by side", {{0, 0, 0}, {0, 0, 10}}, {{3, 0, 2}, {3, 0, 8}}, 3.0f},
        {"one after the other", {{0, 0, 0}, {0, 0, 10}}, {{0, 0, 12}, {0, 0, 20}}, 2.0f},
        {"lines cross, chords stop short", {{-1, 0, 0}, {1, 0, 0}}, {{4, 0, -1}, {4, 0, 1}}, 3.0f},
        {"an end against the other's middle",
         {{0, 0, 0}, {0, 0, 10}},
         {{2, 0, 5}, {9, 0, 5}},
         2.0f},
    };
    // Both orders are tried because the nearest spot may be an end of either chord, and clamping
    // one side must not favour the receiver.
    for (const Case& c : cases) {
        EXPECT_NEAR(c.a.DistanceTo(c.b), c.distance, 1e-5f) << c.what;
        EXPECT_NEAR(c.b.DistanceTo(c.a), c.distance, 1e-5f) << c.what << ", the other way";
    }
}

}  // namespace
