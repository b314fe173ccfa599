/*
 * Checks how wide the deck of a road is, how far a point lies from its centre at a given time, and
 * whether the road runs over itself. The BuiltRoad tests make a small track, pass it with default
 * settings to BuiltRoad::Of and query the result. The half width of 2 that the first test reads
 * from the built-in outline is the figure behind the later distance and overlap expectations.
 */
#include "game/TrackBuilder/BuiltRoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/game/TrackBuilder/TrackTestTracks.h"

using Brevane::TrackBuilder::BuiltRoad;
using Brevane::TrackBuilder::ProfileShape;
using Brevane::TrackBuilder::Track;
using Brevane::TrackBuilder::TrackBuilderSettings;
using engine::Vec2;
using engine::Vec3;

namespace {

using TrackTestTracks::Polyline;

std::shared_ptr<ProfileShape> Flat(float halfWidth) {
    auto flat = std::make_shared<ProfileShape>();
    flat->Points = {Vec2{-halfWidth, 0.0f}, Vec2{halfWidth, 0.0f}};
    flat->UV = {0.0f, 1.0f};
    return flat;
}

TEST(ProfileShape, DeckHalfWidthIsTheFlatRunUnderTheCentreLine) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        float halfWidth;
    } cases[] = {
        {"the built-in road, between its kerbs", ProfileShape::Road().Points, 2.0f},
        {"one flat run", {{-1, 0}, {1, 0}}, 1.0f},
        {"to its nearer end", {{-3, 0}, {0.5f, 0}, {1, 0}}, 1.0f},
        {"a raised run is no deck", {{-1, 0.5f}, {1, 0.5f}}, 0.0f},
        {"nothing under the centre line", {{1, 0}, {3, 0}}, 0.0f},
    };
    // The width comes from the flat run at height 0 through x = 0: points at -3, 0.5 and 1 join
    // into one run, and its nearer end gives min(3, 1) = 1.
    for (const Case& c : cases) {
        ProfileShape profile;
        profile.Points = c.points;
        EXPECT_EQ(profile.DeckHalfWidth(), c.halfWidth) << c.what;
    }
    TrackBuilderSettings settings;
    EXPECT_EQ(settings.DeckHalfWidth(), 2.0f) << "no outline: the built-in road";
    settings.Profiles = {Flat(1.0f), nullptr, Flat(3.0f)};
    EXPECT_EQ(settings.DeckHalfWidth(), 3.0f) << "the widest outline";
}

TEST(BuiltRoad, DistanceFromCentreIsToTheShownDeckAtThatTime) {
    Track track = TrackTestTracks::StraightAlongZ({0, 10, 20, 30});
    // Hides z 10 to 20, which is time 1 to 2, so the queries below fall before, inside and after a
    // gap.
    track.ToggleSegmentStatus(1);
    const BuiltRoad road = BuiltRoad::Of(track, TrackBuilderSettings{});
    EXPECT_EQ(road.DeckHalfWidth(), 2.0f);
    struct Case {
        const char* what;
        Vec3 point;
        float time;
        float distance;
    } cases[] = {
        {"on the first stretch", {1.5f, 0, 5}, 0.5f, 1.5f},
        {"beside it, off the deck", {2.5f, 0, 5}, 0.5f, 2.5f},
        {"on the last stretch", {-1, 0, 25}, 2.5f, 1.0f},
        {"at the very end, a sample past the last ring", {0, 0, 30}, 3.0f, 10.0f / 256.0f},
    };
    // Samples stop at 255/256 of a segment, so the last ring is at z = 20 + 10 * 255/256 and the
    // point at z = 30 lies 10/256 beyond it.
    for (const Case& c : cases) {
        EXPECT_NEAR(road.DistanceFromCentre(c.point, c.time), c.distance, 1e-4f) << c.what;
    }
    EXPECT_TRUE(std::isinf(road.DistanceFromCentre({0, 0, 15}, 1.5f)))
        << "a hidden segment has no deck";
    EXPECT_TRUE(road.OnDeck({1.9f, 0, 5}, 0.5f));
    EXPECT_FALSE(road.OnDeck({2.1f, 0, 5}, 0.5f));
}

TEST(BuiltRoad, FindsWhereTheRoadRunsOverItself) {
    struct Case {
        const char* what;
        Track track;
        bool overlaps;
    } cases[] = {
        {"straight", Polyline({{0, 0, 0}, {0, 0, 60}}), false},
        {"a wide hairpin", Polyline({{0, 0, 0}, {0, 0, 30}, {6, 0, 30}, {6, 0, 0}}), false},
        {"a hairpin narrower than the road",
         Polyline({{0, 0, 0}, {0, 0, 30}, {3, 0, 30}, {3, 0, 0}}), true},
        {"a loop crossing its own start",
         Polyline({{0, 0, 0}, {0, 0, 30}, {15, 0, 30}, {15, 0, 15}, {-15, 0, 15}}), true},
        {"a bridge well above the road",
         Polyline({{0, 0, 0}, {0, 0, 30}, {15, 5, 30}, {15, 10, 15}, {-15, 10, 15}}), false},
    };
    // Flat passes collide when their centre lines come closer than two half widths, 2 + 2 = 4:
    // hairpin arms 3 apart do, arms 6 apart do not. Height counts too, as the bridge crosses 10
    // above the same spot.
    for (const Case& c : cases) {
        const BuiltRoad road = BuiltRoad::Of(c.track, TrackBuilderSettings{});
        EXPECT_EQ(road.FindOverlap().has_value(), c.overlaps) << c.what;
    }
    const auto loop =
        BuiltRoad::Of(Polyline({{0, 0, 0}, {0, 0, 30}, {15, 0, 30}, {15, 0, 15}, {-15, 0, 15}}),
                      TrackBuilderSettings{});
    const auto overlap = loop.FindOverlap();
    ASSERT_TRUE(overlap.has_value());
    // Both values are distances along the road. The last corner is at 30 + 15 + 15 = 60 and the
    // crossing 15 further on; 17 is the first pass at 15 plus a half width of 2.
    EXPECT_LT(overlap->first, 17.0f) << "the first pass by z = 15";
    EXPECT_GT(overlap->second, 60.0f) << "the way back across it";
}

}  // namespace
