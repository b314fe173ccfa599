/*
 * Checks how a Track turns its curve into times, distances and points. EvaluateParameters samples
 * each segment and fills the LUT, rows of time and accumulated distance. GetTimeFromDistance and
 * GetDistanceFromTime read that table and need it filled first, while EvaluateTime, EvaluatePoints
 * and the nearest-point search also work on tracks that were never measured. Time is the segment
 * index plus the position within the segment. Many cases sit at the edges: joints, both ends,
 * segments of no length, hidden segments and unusable input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/TrackBuilder/Bezier.h"
#include "game/TrackBuilder/Track.h"
#include "tests/game/TrackBuilder/TrackTestTracks.h"

using Brevane::TrackBuilder::Bezier;
using Brevane::TrackBuilder::PointInfo;
using Brevane::TrackBuilder::Track;
using engine::Vec3;
using TrackTestTracks::FromPoints;
using TrackTestTracks::StraightAlongZ;

namespace {

// A first segment whose four points coincide, then a straight one ten units long: the only
// way to get a zero-width pair at the start of the table.
Track DegenerateFirstSegment() {
    // Four equal points, then the straight track without its first point, which is the shared
    // anchor: 4 + 3 = 7 points, two segments.
    std::vector<Vec3> points(4, Vec3());
    const Track straight = StraightAlongZ({0, 10});
    points.insert(points.end(), straight.Points().begin() + 1, straight.Points().end());
    return FromPoints(points);
}

TEST(TrackEvaluationTest, TableSamplesEachSegmentAndClosesOnTheLastAnchor) {
    Track track(Vec3{});
    track.EvaluateParameters(4, true);
    ASSERT_EQ(track.LUT.size(), 5u);
    const float times[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(track.LUT[k].Time, times[k]);
    }
    EXPECT_EQ(track.LUT[0].Distance, 0.0f);
    EXPECT_EQ(track.LUT.back().Distance, track.MeasuredLength());
}

// The next segment's first sample is the joint, measured from the last sample before it.
TEST(TrackEvaluationTest, AJointIsOneRowThatCountsTheSegmentBeforeItToItsEnd) {
    Track track = TrackTestTracks::Random(3, 7);
    track.EvaluateParameters(8, true);
    // 3 segments * 8 samples + 1 closing row = 25, so the joints are rows 8 and 16, at times 1 and
    // 2.
    ASSERT_EQ(track.LUT.size(), 25u);
    for (std::size_t joint : {8u, 16u}) {
        EXPECT_LT(track.LUT[joint - 1].Distance, track.LUT[joint].Distance) << joint;
        EXPECT_EQ(track.LUT[joint].Time, static_cast<float>(joint / 8)) << joint;
        // The tail is the straight distance from the last sample, at 7 / 8 of the segment, to the
        // joint anchor, point 3 or 6. Were it left out, each segment would measure one step short.
        const float tail = Vec3::Distance(track.EvaluateTime(track.LUT[joint - 1].Time),
                                          track[static_cast<int>(3 * (joint / 8))]);
        EXPECT_NEAR(track.LUT[joint].Distance - track.LUT[joint - 1].Distance, tail, 1e-4f)
            << joint;
    }
    EXPECT_EQ(track.LUT.back().Time, 3.0f);
    EXPECT_EQ(track.MeasuredLength(), track.LUT.back().Distance);
}

// A straight 60-unit track used to measure 59.77 at 256 samples per segment and 45 at 4.
TEST(TrackEvaluationTest, AStraightTrackMeasuresItsLengthAtEveryResolution) {
    const Track tracks[] = {TrackTestTracks::StraightAlongZ({0, 60}),
                            TrackTestTracks::StraightAlongZ({0, 20, 35, 60})};
    for (const Track& source : tracks) {
        // At a resolution of 1 the only sample is the segment's start, so the whole length comes
        // from the closing step to the next anchor.
        for (int resolution : {1, 4, 32, 256, 1024}) {
            Track track = source;
            track.EvaluateParameters(resolution, true);
            EXPECT_NEAR(track.MeasuredLength(), 60.0f, 0.01f)
                << source.SegmentCount() << " segments at " << resolution;
            track.EvaluateParameters(resolution, false);
            EXPECT_NEAR(track.MeasuredLength(), 60.0f, 0.01f) << "without the table";
        }
    }
    Track track = TrackTestTracks::StraightAlongZ({0, 2});
    track.EvaluateParameters(4, true);
    // A rebuilt table would have 1 * 8 + 1 = 9 rows. The 5 rows come from the earlier call, so the
    // table and the last measurement can differ in resolution.
    track.EvaluateParameters(8, false);
    EXPECT_EQ(track.LUT.size(), 5u) << "without the table flag the table stays";
}

// A polyline through points of the curve is never longer than the curve; measured to each
// segment's end it closes in on the curve's length as the samples grow denser.
TEST(TrackEvaluationTest, ACurvedTrackConvergesOnItsLength) {
    const Track source = TrackTestTracks::Random(5, 21);
    Track fine = source;
    // At 8192 samples per segment the polyline serves as the reference length. Only the sum is
    // needed, so no table is built.
    fine.EvaluateParameters(8192, false);
    float previousShortfall = std::numeric_limits<float>::infinity();
    for (int resolution : {8, 32, 256}) {
        Track track = source;
        track.EvaluateParameters(resolution, true);
        const float shortfall = fine.MeasuredLength() - track.MeasuredLength();
        EXPECT_GE(shortfall, -1e-3f) << resolution;
        EXPECT_LT(shortfall, previousShortfall) << resolution;
        previousShortfall = shortfall;
    }
    EXPECT_LT(previousShortfall, 1e-4f * fine.MeasuredLength()) << "at 256 samples per segment";
}

TEST(TrackEvaluationTest, LengthMeasuresOnlyWhenNothingIsMeasured) {
    const Track source = TrackTestTracks::Random(2, 3);
    Track saved = Track::FromSaved(source.Points(), false, 5.0f, std::nullopt);
    // A stored length other than 0 is taken as it stands, whatever the points would measure, and
    // no table is built. A distance lookup after this would still find an empty table.
    EXPECT_EQ(saved.Length(), 5.0f);
    EXPECT_TRUE(saved.LUT.empty());

    Track unmeasured = Track::FromSaved(source.Points(), false, 0.0f, std::nullopt);
    const float length = unmeasured.Length();
    EXPECT_GT(length, 0.0f);
    // Length measures at 32 samples per segment by itself: 2 * 32 + 1 = 65 rows.
    EXPECT_EQ(unmeasured.LUT.size(), 65u);
    EXPECT_EQ(unmeasured.LUT.back().Distance, length);
}

TEST(TrackEvaluationTest, TimeFromDistanceAtTheEdgesOfTheTable) {
    Track track = TrackTestTracks::Random(3, 11);
    track.EvaluateParameters(16, true);
    const float length = track.MeasuredLength();
    const float lastTime = 3.0f;
    struct Case {
        const char* what;
        float distance;
        float expectedTime;
    };
    const Case cases[] = {
        {"the start", 0.0f, 0.0f},
        {"the measured length is the last row", length, lastTime},
        {"a joint", track.LUT[16].Distance, 1.0f},
        {"before the start", -1.0f, 0.0f},
        {"not a number", std::nanf(""), 0.0f},
        {"beyond the end", length + 5.0f, lastTime},
        {"far beyond the end", std::numeric_limits<float>::infinity(), lastTime},
    };
    for (const Case& c : cases) {
        // Distances outside the table are held to its first or last row, and not-a-number counts
        // as the start. The result thus lies in 0 to 3 and can go straight into EvaluateTime.
        const float t = track.GetTimeFromDistance(c.distance);
        EXPECT_EQ(t, c.expectedTime) << c.what;
        EXPECT_TRUE(t >= 0.0f && t <= static_cast<float>(track.SegmentCount())) << c.what;
    }
}

TEST(TrackEvaluationTest, DistanceFromTimeAtTheEdgesOfTheTable) {
    Track track = TrackTestTracks::Random(2, 5);
    track.EvaluateParameters(4, true);
    const float length = track.MeasuredLength();
    struct Case {
        const char* what;
        float time;
        float expectedDistance;
    };
    const Case cases[] = {
        {"the start", 0.0f, 0.0f},
        {"a joint", 1.0f, track.LUT[4].Distance},
        {"the end of the track", 2.0f, length},
        {"beyond the end", 2.5f, length},
        {"before the start", -0.5f, 0.0f},
        {"not a number", std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(track.GetDistanceFromTime(c.time), c.expectedDistance) << c.what;
    }
    const float beforeEnd = track.GetDistanceFromTime(1.9f);
    // Row 7 is time 1.75 and row 8 the end at 2, so 1.9 falls in the closing pair and has to be
    // interpolated there.
    EXPECT_GT(beforeEnd, track.LUT[7].Distance) << "the last piece of a segment is measured";
    EXPECT_LT(beforeEnd, length);
}

TEST(TrackEvaluationTest, InterpolatesLinearlyInsideAPair) {
    Track track = StraightAlongZ({0, 3});
    track.EvaluateParameters(4, true);
    const auto& lo = track.LUT[1];
    const auto& hi = track.LUT[2];
    const float middle = (lo.Distance + hi.Distance) * 0.5f;
    // Rows 1 and 2 have times 0.25 and 0.5, and half the distance between them gives 0.25 + 0.5 *
    // 0.25 = 0.375.
    EXPECT_NEAR(track.GetTimeFromDistance(middle), 0.375f, 1e-6f);
    EXPECT_NEAR(track.GetDistanceFromTime(0.375f), middle, 1e-6f);
}

TEST(TrackEvaluationTest, EmptyTableGivesTheStart) {
    const Track track(Vec3{});
    EXPECT_EQ(track.GetTimeFromDistance(1.0f), 0.0f);
    EXPECT_EQ(track.GetDistanceFromTime(0.5f), 0.0f);
}

TEST(TrackEvaluationTest, ZeroWidthPairAtTheStartGivesItsFirstTime) {
    Track track = DegenerateFirstSegment();
    track.EvaluateParameters(16, true);
    ASSERT_EQ(track.LUT[16].Distance, 0.0f);
    // Rows 0 to 16 all have distance 0, so interpolating between the first two would divide zero
    // by zero. The lookup gives the first row's time instead of not-a-number.
    EXPECT_EQ(track.GetTimeFromDistance(0.0f), 0.0f);
    const float t = track.GetTimeFromDistance(0.1f);
    EXPECT_GT(t, 1.0f);
    EXPECT_LT(t, 1.0f + 1.0f / 16.0f);
    const Vec3 p = track.EvaluateTime(track.GetTimeFromDistance(0.0f));
    EXPECT_EQ(p, Vec3());
}

TEST(TrackEvaluationTest, EvaluateTimeUsesTheWholePartAsSegment) {
    const Track track = TrackTestTracks::Random(2, 9);
    const auto s1 = track.GetPointsInSegment(1);
    EXPECT_EQ(track.EvaluateTime(1.5f), Bezier::EvaluateSpace(s1[0], s1[1], s1[2], s1[3], 0.5f));
    EXPECT_EQ(track.EvaluateTime(1.0f), track[3]);
    EXPECT_EQ(track.EvaluateTime(0.0f), track[0]);
    // The whole part of 2.0 is 2, but the last segment has index 1, so the end needs its own case.
    EXPECT_EQ(track.EvaluateTime(2.0f), track[6]) << "the end of the track is its last anchor";
}

TEST(TrackEvaluationTest, EvaluatePointsEveryUnitOnAStraightTrack) {
    const Track track = StraightAlongZ({0, 10});
    const std::vector<Vec3> points = track.EvaluatePoints(1.0f, 1.0f);
    ASSERT_EQ(points.size(), 11u);
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_NEAR(points[k].z, static_cast<float>(k), 1e-4f) << k;
        EXPECT_EQ(points[k].x, 0.0f);
    }
}

TEST(TrackEvaluationTest, EvaluatePointsPassesOverASegmentWithFourEqualPoints) {
    const Track plain = StraightAlongZ({0, 10, 20});
    std::vector<Vec3> withStop = plain.Points();
    withStop.insert(withStop.begin() + 4, 3, withStop[3]);
    const Track stopped = FromPoints(withStop);
    ASSERT_EQ(stopped.SegmentCount(), 3);
    // The middle segment is four copies of (0, 0, 10). A spacing of 0.7 does not divide 10, so
    // distance is left over at the joint, and the segment without length must neither add a point
    // nor lose that remainder.
    EXPECT_EQ(stopped.EvaluatePoints(0.7f, 1.0f), plain.EvaluatePoints(0.7f, 1.0f));

    const std::vector<Vec3> start = DegenerateFirstSegment().EvaluatePoints(1.0f, 1.0f);
    EXPECT_EQ(start.size(), 11u);
    for (const Vec3& p : start) {
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    }
}

// Walked in 1 / (10^8) steps such a segment used to stop advancing t halfway and never end.
TEST(TrackEvaluationTest, EvaluatePointsEndsOnASegmentTooLongForItsStepCount) {
    for (float length : {4.0e6f, 3.0e7f}) {
        const Track track = StraightAlongZ({0, length});
        // A quarter of the length as spacing gives the start and four more points. The tolerance
        // below scales with the length, 400 units at 4.0e6, as float precision does.
        const std::vector<Vec3> points = track.EvaluatePoints(length / 4.0f, 1.0f);
        ASSERT_EQ(points.size(), 5u) << length;
        EXPECT_NEAR(points.back().z, length, length * 1e-4f) << length;
    }
}

TEST(TrackEvaluationTest, EvaluatePointsWithoutAPositiveSpacingGivesTheStart) {
    const Track track = StraightAlongZ({0, 10});
    for (float spacing : {0.0f, -1.0f, std::nanf("")}) {
        // A comparison with not-a-number is false, so a check for spacing <= 0 alone would let it
        // through. All three values yield just the first anchor.
        EXPECT_EQ(track.EvaluatePoints(spacing, 1.0f), std::vector<Vec3>{track[0]});
    }
}

TEST(TrackEvaluationTest, EvaluateAllClosesHiddenSegmentsWithTwoRecords) {
    Track track = FromPoints({{0, 0, 0},
                              {0, 0, 1},
                              {1, 0, 2},
                              {1, 0, 3},
                              {1, 0, 5},
                              {0, 0, 6},
                              {0, 0, 7},
                              {0, 0, 8},
                              {2, 0, 9},
                              {2, 0, 10}});
    track.ToggleSegmentStatus(1);
    const std::vector<PointInfo> records = track.EvaluateAll(8);
    // Shown segments give 8 records each and the hidden one 2: 8 + 2 + 8 = 18. The table still
    // covers the hidden segment, so it has 3 * 8 + 1 = 25 rows.
    ASSERT_EQ(records.size(), 18u);
    EXPECT_EQ(track.LUT.size(), 25u) << "and the closing row";

    const PointInfo& open = records[8];
    EXPECT_EQ(open.Time, 1.0f);
    EXPECT_EQ(open.Position, track[3]);
    EXPECT_FALSE(open.Enabled);
    const PointInfo& close = records[9];
    EXPECT_EQ(close.Time, 2.0f);
    EXPECT_EQ(close.Position, track[6]);
    EXPECT_EQ(close.Velocity, (track[6] - track[5]) * 3.0f);
    EXPECT_FALSE(close.Enabled);

    // The third segment starts at record 10 but at table row 16, so a record index cannot serve as
    // a row index; the time is the link between them.
    for (std::size_t j = 0; j < 8; ++j) {
        EXPECT_EQ(records[j].Time, track.LUT[j].Time);
        EXPECT_EQ(records[10 + j].Time, track.LUT[16 + j].Time);
        EXPECT_TRUE(records[j].Enabled && records[10 + j].Enabled);
    }
}

TEST(TrackEvaluationTest, RecordTimesReadBackTheirTableDistances) {
    Track track = TrackTestTracks::Random(4, 21);
    track.ToggleSegmentStatus(3);
    const std::vector<PointInfo> records = track.EvaluateAll(32);
    for (const PointInfo& record : records) {
        float expected = track.MeasuredLength();  // the closing record of the hidden last segment
        for (const auto& row : track.LUT) {
            if (row.Time == record.Time) {
                expected = row.Distance;
                break;
            }
        }
        EXPECT_EQ(track.GetDistanceFromTime(record.Time), expected) << record.Time;
    }
}

TEST(TrackEvaluationTest, NearestSampleOnTheCurve) {
    const Track track = StraightAlongZ({0, 3, 6});
    struct Case {
        const char* what;
        Vec3 pos;
        int resolution;
        float expectedTime;
    };
    const Case cases[] = {
        {"the start", {0, 0, 0}, 64, 0.0f},
        {"beside a sample", {2, 0, 1.5f}, 2, 0.5f},
        {"halfway between two samples: the earlier wins", {0, 0, 0.75f}, 2, 0.0f},
        {"past the end: the last anchor is no candidate", {0, 0, 9}, 2, 1.5f},
        {"no samples", {0, 0, 1}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // With 2 samples per segment the candidates are times 0, 0.5, 1 and 1.5, at z = 0, 1.5, 3
        // and 4.5. So z = 9 gives 1.5, and z = 0.75 is equally far from the first two and gives 0.
        const float t = track.EvaluateNearestTimeOnCurve(c.pos, c.resolution);
        EXPECT_EQ(t, c.expectedTime) << c.what;
        const Vec3 expectedPoint = c.resolution > 0 ? track.EvaluateTime(t) : Vec3();
        EXPECT_EQ(track.EvaluateNearestPointOnCurve(c.pos, c.resolution), expectedPoint) << c.what;
    }
}

}  // namespace
