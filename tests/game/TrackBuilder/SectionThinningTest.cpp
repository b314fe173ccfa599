#include "game/TrackBuilder/SectionThinning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "game/TrackBuilder/Chord.h"
#include "tests/game/TrackBuilder/TrackTestTracks.h"

using Brevane::TrackBuilder::Chord;
using Brevane::TrackBuilder::PointInfo;
using Brevane::TrackBuilder::SectionThinning;
using Brevane::TrackBuilder::Track;
using engine::Vec3;

namespace {

constexpr float kNoDeviationRule = std::numeric_limits<float>::infinity();

// A quarter circle of `radius` from the origin, turning right from +z, as one segment with the
// usual handle length.
Track QuarterCircle(float radius) {
    const float k = 0.5523f * radius;
    return TrackTestTracks::FromPoints(
        {{0, 0, 0}, {0, 0, k}, {radius - k, 0, radius}, {radius, 0, radius}});
}

// How far the chords between the kept samples stray from the samples they pass; the kept ones
// are found by their time.
float WorstDeviation(const std::vector<PointInfo>& all, const std::vector<PointInfo>& kept) {
    float worst = 0.0f;
    std::size_t next = 0;
    for (const PointInfo& sample : all) {
        while (next + 1 < kept.size() && kept[next + 1].Time <= sample.Time) {
            ++next;
        }
        if (next + 1 < kept.size()) {
            const Chord chord{kept[next].Position, kept[next + 1].Position};
            worst = std::max(worst, chord.DistanceTo(sample.Position));
        }
    }
    return worst;
}

TEST(SectionThinning, AStraightRoadKeepsOnlyItsEnds) {
    Track track = TrackTestTracks::StraightAlongZ({0, 30, 60});
    const std::vector<PointInfo> all = track.EvaluateAll(256);
    const std::vector<PointInfo> kept = SectionThinning{}.Keep(all);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.front().Time, all.front().Time);
    EXPECT_EQ(kept.back().Time, all.back().Time);
}

// A bend of radius 200 turns at 0.005, below the default curvature rule: by that rule alone it
// is one chord that misses the middle of the bend by metres.
TEST(SectionThinning, GentleBendsStayWithinTheDeviation) {
    Track track = QuarterCircle(200.0f);
    const std::vector<PointInfo> all = track.EvaluateAll(256);
    struct Case {
        float deviation;
        std::size_t fewestKept;
    } cases[] = {{0.05f, 10}, {0.1f, 8}, {1.0f, 3}};
    std::size_t previous = all.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviation);
        SectionThinning thinning;
        thinning.MaximumDeviation = c.deviation;
        const std::vector<PointInfo> kept = thinning.Keep(all);
        EXPECT_LE(WorstDeviation(all, kept), c.deviation);
        EXPECT_GE(kept.size(), c.fewestKept);
        EXPECT_LT(kept.size(), previous) << "a looser deviation keeps fewer";
        previous = kept.size();
    }
    SectionThinning curvatureOnly;
    curvatureOnly.MaximumDeviation = kNoDeviationRule;
    const std::vector<PointInfo> chordOnly = curvatureOnly.Keep(all);
    EXPECT_EQ(chordOnly.size(), 2u);
    EXPECT_GT(WorstDeviation(all, chordOnly), 10.0f);
}

TEST(SectionThinning, TheCurvatureRuleStillKeepsSamplesOnTightBends) {
    Track track = QuarterCircle(20.0f);  // curvature 0.05
    const std::vector<PointInfo> all = track.EvaluateAll(256);
    SectionThinning loose;
    loose.MaximumDeviation = 100.0f;
    const std::vector<PointInfo> kept = loose.Keep(all);
    // A quarter of a circle of radius 20 is 31.4 long: about one sample every 2 units.
    EXPECT_GE(kept.size(), 15u);
    for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
        EXPECT_GE(Vec3::Distance(kept[i - 1].Position, kept[i].Position), loose.MinimumSpacing);
    }
}

TEST(SectionThinning, ASwitchBetweenShownAndHiddenIsAlwaysKept) {
    Track track = TrackTestTracks::StraightAlongZ({0, 10, 20, 30});
    track.ToggleSegmentStatus(1);
    const std::vector<PointInfo> all = track.EvaluateAll(16);
    const std::vector<PointInfo> kept = SectionThinning{}.Keep(all);
    std::vector<float> times;
    for (const PointInfo& k : kept) {
        times.push_back(k.Time);
    }
    EXPECT_EQ(times, (std::vector<float>{0.0f, 1.0f, 2.0f, 2.0f + 15.0f / 16.0f}))
        << "the start, the hidden segment's first record, the next shown one, the end";
}

// Only a bend tighter than the road is wide strays from a chord of kShortestChord; the rule
// leaves such bends to their chords rather than keep ever closer sections.
TEST(SectionThinning, KeepsNoTwoSectionsCloserThanTheShortestChordForDeviation) {
    Track track = QuarterCircle(0.5f);
    const std::vector<PointInfo> all = track.EvaluateAll(512);
    SectionThinning thinning;
    thinning.MinimumCurvature = std::numeric_limits<float>::infinity();
    thinning.MaximumDeviation = 1e-4f;
    const std::vector<PointInfo> kept = thinning.Keep(all);
    for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
        EXPECT_GE(Vec3::Distance(kept[i - 1].Position, kept[i].Position),
                  SectionThinning::kShortestChord);
    }
}

TEST(SectionThinning, ShortestGapIsTheSmallerOfTheSpacingAndTheShortestChord) {
    struct Case {
        float spacing;
        float gap;
    } cases[] = {
        {2.0f, SectionThinning::kShortestChord}, {0.25f, 0.25f}, {0.0f, 0.0f}, {-1.0f, 0.0f}};
    for (const Case& c : cases) {
        SectionThinning thinning;
        thinning.MinimumSpacing = c.spacing;
        EXPECT_EQ(thinning.ShortestGap(), c.gap) << c.spacing;
    }
}

}  // namespace
