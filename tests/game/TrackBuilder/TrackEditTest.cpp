/*
 * Checks how a Track's point list changes when segments are added, split or deleted, points are
 * moved and automatic control points are switched. Points run anchor, control, control, anchor, so
 * n segments use 3n + 1 points and indices divisible by 3 are anchors. Each test edits a small
 * track and compares the points, often with a snapshot taken just before the edit. A status list
 * runs alongside with one flag per segment, and edits have to keep both in step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/TrackBuilder/Track.h"
#include "tests/game/TrackBuilder/TrackTestTracks.h"

using Brevane::TrackBuilder::Track;
using engine::Vec3;
using TrackTestTracks::FromPoints;

namespace {

std::vector<Vec3> PointsOf(const Track& track) {
    return track.Points();
}

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Two segments with distinct, easy points: anchors 0, 3, 6.
Track TwoSegments() {
    // The handles at anchor 3 differ in length, 1 to point 2 and 2 to point 4, so copying the
    // moved handle's length to the other side would give different points from keeping the
    // opposite handle's own.
    return FromPoints(
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 0, 5}, {0, 0, 6}, {0, 0, 7}});
}

TEST(TrackEditTest, NewTrackIsOneShortSegmentAlongZ) {
    Track track(Vec3(1, 2, 3));
    EXPECT_EQ(track.PointCount(), 4);
    EXPECT_EQ(track.SegmentCount(), 1);
    // The points lie 0, 0.5, 1.5 and 2 units along z from the given position, which makes 3, 3.5,
    // 4.5 and 5 here.
    EXPECT_EQ(PointsOf(track),
              (std::vector<Vec3>{{1, 2, 3}, {1, 2, 3.5f}, {1, 2, 4.5f}, {1, 2, 5}}));
    EXPECT_TRUE(track.GetSegmentStatus(0));
    ASSERT_TRUE(track.SegmentStatus().has_value());
    EXPECT_EQ(track.SegmentStatus()->size(), 1u);
    EXPECT_FALSE(track.AutoSetControlPoints());
    EXPECT_TRUE(track.LUT.empty());
    EXPECT_EQ(track.MeasuredLength(), 0.0f);
}

TEST(TrackEditTest, AddSegmentMirrorsTheLastControlPoint) {
    Track track(Vec3{});
    const Vec3 q(4, 0, 8);
    track.AddSegment(q);
    ASSERT_EQ(track.PointCount(), 7);
    // The new segment's first control point is the old last one reflected through the old end
    // anchor: 2 * 2 - 1.5 = 2.5 on z. That keeps the direction unbroken across the joint.
    EXPECT_EQ(track[4], Vec3(0, 0, 2.5f));
    // The second control point is the midpoint of the mirrored one and the new anchor, here (2, 0,
    // 5.25).
    EXPECT_EQ(track[5], (Vec3(0, 0, 2.5f) + q) * 0.5f);
    EXPECT_EQ(track[6], q);
    EXPECT_EQ(*track.SegmentStatus(), (std::vector<bool>{true, true}));
}

TEST(TrackEditTest, AddSegmentIgnoresTheAutomaticMode) {
    Track track = FromPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 10}});
    track.AutoSetControlPoints(true);
    // The snapshot comes after the switch, because turning the automatic mode on can itself
    // re-place control points 1 and 2.
    const std::vector<Vec3> before = PointsOf(track);
    track.AddSegment(Vec3(0, 0, 20));
    EXPECT_EQ(std::vector<Vec3>(track.Points().begin(), track.Points().begin() + 4), before);
    EXPECT_EQ(track[4], Vec3(0, 0, 10) * 2.0f - before[2]);
}

TEST(TrackEditTest, MovePointCarriesOrMirrorsItsNeighbours) {
    struct Case {
        const char* what;
        int index;
        Vec3 pos;
        std::vector<Vec3> expected;
    };
    // The inner-anchor case moves anchor 3 by (1, 1, 0), and points 2 and 4 get the same offset.
    // When point 4 moves to (4, 0, 3), the line through anchor 3 runs towards -x and point 2 keeps
    // its own distance 1, which gives (0, 0, 3).
    const Case cases[] = {
        {"first anchor carries point 1",
         0,
         {1, 0, 0},
         {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 0, 5}, {0, 0, 6}, {0, 0, 7}}},
        {"inner anchor carries both neighbours",
         3,
         {2, 1, 3},
         {{0, 0, 0}, {0, 0, 1}, {2, 1, 2}, {2, 1, 3}, {2, 1, 5}, {0, 0, 6}, {0, 0, 7}}},
        {"last anchor carries the last control point",
         6,
         {0, 0, 9},
         {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 0, 5}, {0, 0, 8}, {0, 0, 9}}},
        // Point 4 keeps its distance 2 from anchor 3, on the line from point 2 through it.
        {"control point 2 re-places point 4",
         2,
         {-2, 0, 3},
         {{0, 0, 0}, {0, 0, 1}, {-2, 0, 3}, {1, 0, 3}, {3, 0, 3}, {0, 0, 6}, {0, 0, 7}}},
        {"control point 4 re-places point 2",
         4,
         {4, 0, 3},
         {{0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {1, 0, 3}, {4, 0, 3}, {0, 0, 6}, {0, 0, 7}}},
        {"the first control point has no opposite",
         1,
         {5, 5, 5},
         {{0, 0, 0}, {5, 5, 5}, {1, 0, 2}, {1, 0, 3}, {1, 0, 5}, {0, 0, 6}, {0, 0, 7}}},
        {"the last control point has no opposite",
         5,
         {5, 5, 5},
         {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 0, 5}, {5, 5, 5}, {0, 0, 7}}},
    };
    for (const Case& c : cases) {
        Track track = TwoSegments();
        track.MovePoint(c.index, c.pos);
        for (int i = 0; i < track.PointCount(); ++i) {
            ExpectNear(track[i], c.expected[static_cast<std::size_t>(i)], c.what);
        }
    }
}

TEST(TrackEditTest, MovePointNeverAppliesTheAutomaticRules) {
    Track track = FromPoints(
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}, {0, 0, 15}, {0, 0, 15}, {0, 0, 20}});
    track.AutoSetControlPoints(true);
    const std::vector<Vec3> before = PointsOf(track);
    track.MovePoint(3, Vec3(3, 0, 10));
    EXPECT_EQ(track[2], before[2] + Vec3(3, 0, 0));
    EXPECT_EQ(track[4], before[4] + Vec3(3, 0, 0));
    // Under the automatic rule point 1 would follow to halfway between anchor 0 and point 2, (1.5,
    // 0, 2.5). It stays at (0, 0, 2.5), so the mode acts when it is switched on and not on a move.
    EXPECT_EQ(track[1], before[1]);
}

TEST(TrackEditTest, AutomaticControlPointsOnAStraightLine) {
    Track track =
        FromPoints({{0, 0, 0}, {9, 9, 9}, {9, 9, 9}, {0, 0, 10}, {9, 9, 9}, {9, 9, 9}, {0, 0, 20}});
    track.AutoSetControlPoints(true);
    // Each handle at the middle anchor is half as long as the distance to the neighbour on its
    // side: 10 / 2 = 5, so z is 10 - 5 and 10 + 5.
    EXPECT_EQ(track[2], Vec3(0, 0, 5));
    EXPECT_EQ(track[4], Vec3(0, 0, 15));
    // The ends sit halfway between their anchor and the segment's other control point.
    EXPECT_EQ(track[1], Vec3(0, 0, 2.5f));
    EXPECT_EQ(track[5], Vec3(0, 0, 17.5f));
}

TEST(TrackEditTest, AutomaticControlPointsAtACorner) {
    Track track = FromPoints(
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 0}, {0, 0, 0}, {10, 0, 10}});
    track.AutoSetControlPoints(true);
    // Tangent along (1, 0, 1): perpendicular to the bisector of -z and +x; half of 10 each way.
    const float h = 5.0f / std::sqrt(2.0f);
    // With h about 3.54 the points are (-3.54, 0, 6.46) and (3.54, 0, 13.54), opposite each other
    // through the anchor, so the curve has no kink.
    ExpectNear(track[2], {-h, 0, 10 - h}, "before the corner");
    ExpectNear(track[4], {h, 0, 10 + h}, "after the corner");
}

TEST(TrackEditTest, SwitchingTheAutomaticModeOnTwiceReplacesOnlyOnce) {
    Track track = FromPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 10}});
    track.AutoSetControlPoints(true);
    // A move made by hand while the mode is on tells a second switch-on that does nothing from one
    // that places the points again.
    track.MovePoint(1, Vec3(3, 0, 3));
    const std::vector<Vec3> moved = PointsOf(track);
    track.AutoSetControlPoints(true);
    EXPECT_EQ(PointsOf(track), moved);
    track.AutoSetControlPoints(false);
    EXPECT_EQ(PointsOf(track), moved);
    EXPECT_FALSE(track.AutoSetControlPoints());
}

TEST(TrackEditTest, SplitSegmentInsertsAnAnchorBetweenTheControlPoints) {
    struct Case {
        const char* what;
        bool automatic;
        Vec3 expectedPoint1;  // automatic mode also re-places the previous anchor's control
    };
    const Case cases[] = {
        {"manual mode touches only the new anchor", false, {0, 0, 1}},
        {"automatic mode also re-places anchor 0", true, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        Track track = FromPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 8}, {0, 0, 12}});
        track.AutoSetControlPoints(c.automatic);
        // Turning the mode on has re-placed points 1 and 2, so both go back to z = 1 and z = 8.
        // The two cases then split the same curve and differ only in the mode.
        track.MovePoint(1, Vec3(0, 0, 1));
        track.MovePoint(2, Vec3(0, 0, 8));
        track.ToggleSegmentStatus(0);
        // The new anchor at z = 4 lies 4 from the first anchor and 8 from the last, and its
        // handles take half of each: 4 - 2 = 2 and 4 + 4 = 8. The former point 2 becomes point 5
        // and keeps z = 8 in both modes.
        track.SplitSegment(Vec3(0, 0, 4), 0);
        ASSERT_EQ(track.PointCount(), 7) << c.what;
        EXPECT_EQ(track[3], Vec3(0, 0, 4)) << c.what;
        EXPECT_EQ(track[2], Vec3(0, 0, 2)) << c.what;
        EXPECT_EQ(track[4], Vec3(0, 0, 8)) << c.what;
        // In automatic mode point 1 moves from 1 to 2, half the distance of 4 from anchor 0 to the
        // new anchor.
        EXPECT_EQ(track[1], c.expectedPoint1) << c.what;
        EXPECT_EQ(track[5], Vec3(0, 0, 8)) << c.what;
        EXPECT_EQ(*track.SegmentStatus(), (std::vector<bool>{true, false})) << c.what;
    }
}

TEST(TrackEditTest, DeleteSegmentRemovesThreePointsAndOneStatusEntry) {
    struct Case {
        const char* what;
        int anchorIndex;
        std::vector<int> keptPoints;  // indices into the track before the delete
        std::vector<bool> status;
    };
    // Three segments with status [true, false, true]: each removal shows which entry went.
    const Case cases[] = {
        {"first anchor drops the first segment", 0, {3, 4, 5, 6, 7, 8, 9}, {false, true}},
        {"anchor 3 merges segments 0 and 1", 3, {0, 1, 5, 6, 7, 8, 9}, {true, true}},
        {"anchor 6 merges segments 1 and 2, dropping entry 1",
         6,
         {0, 1, 2, 3, 4, 8, 9},
         {true, true}},
        {"last anchor drops the last segment", 9, {0, 1, 2, 3, 4, 5, 6}, {true, false}},
    };
    for (const Case& c : cases) {
        std::vector<Vec3> points;
        for (int i = 0; i < 10; ++i) {
            points.emplace_back(0.0f, 0.0f, static_cast<float>(i));
        }
        Track track = Track::FromSaved(points, false, 0.0f, std::vector<bool>{true, false, true});
        // An inner anchor goes together with the control points on both sides, 2, 3 and 4 for
        // anchor 3. An end anchor goes with the two control points of its segment, so 0, 1 and 2
        // or 7, 8 and 9. Three points leave each time, which keeps the 3n + 1 count.
        track.DeleteSegment(c.anchorIndex);
        std::vector<Vec3> expected;
        for (int i : c.keptPoints) {
            expected.push_back(points[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(PointsOf(track), expected) << c.what;
        EXPECT_EQ(*track.SegmentStatus(), c.status) << c.what;
    }
}

TEST(TrackEditTest, DeleteSegmentKeepsTheLastSegment) {
    Track track(Vec3{});
    const std::vector<Vec3> before = PointsOf(track);
    for (int anchor : {0, 3}) {
        track.DeleteSegment(anchor);
    }
    EXPECT_EQ(PointsOf(track), before);
    EXPECT_EQ(track.SegmentStatus()->size(), 1u);
}

TEST(TrackEditTest, SegmentStatusRebuildsOnlyWhenAbsentOrMiscounted) {
    const std::vector<Vec3> twoSegments = PointsOf(TwoSegments());
    Track absent = Track::FromSaved(twoSegments, false, 0.0f, std::nullopt);
    EXPECT_TRUE(absent.GetSegmentStatus(0));
    EXPECT_TRUE(absent.GetSegmentStatus(1));

    Track miscounted = Track::FromSaved(twoSegments, false, 0.0f, std::vector<bool>{false});
    EXPECT_FALSE(miscounted.GetSegmentStatus(0)) << "reading does not repair a wrong count";
    miscounted.RebuildSegmentStatus();
    // The rebuild throws the short list away as a whole: the stored false is not carried over.
    EXPECT_EQ(*miscounted.SegmentStatus(), (std::vector<bool>{true, true}));

    Track counted = Track::FromSaved(twoSegments, false, 0.0f, std::vector<bool>{false, true});
    counted.RebuildSegmentStatus();
    EXPECT_EQ(*counted.SegmentStatus(), (std::vector<bool>{false, true}));
    counted.ToggleSegmentStatus(0);
    counted.ToggleSegmentStatus(1);
    EXPECT_EQ(*counted.SegmentStatus(), (std::vector<bool>{true, false}));
}

// A track saved before segments had a status gets one before an edit changes the count, so the
// list matches the segments afterwards.
TEST(TrackEditTest, EditsOnATrackWithoutStatusKeepOneEntryPerSegment) {
    const std::vector<std::function<void(Track&)>> edits = {
        [](Track& t) { t.AddSegment(Vec3(0, 0, 10)); },
        [](Track& t) { t.SplitSegment(Vec3(1, 0, 4), 1); },
        [](Track& t) { t.DeleteSegment(3); },
        [](Track& t) { t.ToggleSegmentStatus(1); },
    };
    for (const auto& edit : edits) {
        Track track = Track::FromSaved(PointsOf(TwoSegments()), false, 0.0f, std::nullopt);
        edit(track);
        ASSERT_TRUE(track.SegmentStatus().has_value());
        EXPECT_EQ(track.SegmentStatus()->size(), static_cast<std::size_t>(track.SegmentCount()));
    }
}

TEST(TrackEditTest, PointFromAnchorIndexTakesASegmentIndex) {
    Track track = TwoSegments();
    track.ToggleSegmentStatus(1);
    const auto info = track.GetPointFromAnchorIndex(1);
    EXPECT_EQ(info.Time, 0.0f);
    EXPECT_EQ(info.Position, track[3]);
    EXPECT_EQ(info.Velocity, (track[4] - track[3]) * 3.0f);
    // Enabled is true even though segment 1 was just toggled off, and Time is 0 and not 1, so
    // neither tells where the segment lies or whether it shows.
    EXPECT_TRUE(info.Enabled);
}

}  // namespace
