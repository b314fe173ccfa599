/*
 * Builds levels in memory and compares the lines LevelRoadCheck::Problems returns for pieces
 * beside the deck, pieces over hidden road, a boss past the end and a road that crosses itself.
 * Level wraps a track into a level with a fixed file and name, and the cases vary copies of it. A
 * last test loads the game's own levels from disk and expects no problem from the loader or the
 * check.
 */
#include "game/LevelFiles/LevelRoadCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "game/LevelFiles/LevelLibrary.h"
#include "tests/game/TrackBuilder/TrackTestTracks.h"

namespace {

using TrackTestTracks::Polyline;

using Brevane::TrackBuilder::Track;
using engine::Vec3;

// A bend of radius 150 turning 0.4 radians to the right over 60 units, as one segment: it
// turns less than the builder's curvature rule asks for.
Track GentleBend() {
    constexpr float kRadius = 150.0f;
    constexpr float kAngle = 0.4f;
    // The usual handle length for a cubic that follows a circular arc: 4/3 * tan(0.1) * 150 is
    // about 20.07. The second handle is laid back from the end along the end direction, so the
    // curve leaves the segment on the arc's tangent.
    const float handle = 4.0f / 3.0f * std::tan(kAngle / 4.0f) * kRadius;
    const Vec3 end{kRadius - kRadius * std::cos(kAngle), 0.0f, kRadius * std::sin(kAngle)};
    const Vec3 endDirection{std::sin(kAngle), 0.0f, std::cos(kAngle)};
    return Track::FromSaved({{0, 0, 0}, {0, 0, handle}, end - endDirection * handle, end}, false,
                            0.0f, std::nullopt);
}

LevelData Level(Track track) {
    LevelData level;
    // The messages below start with level_09.json, so the check must drop the folder.
    level.file = "/somewhere/level_09.json";
    level.name = "Level 9";
    level.track = std::move(track);
    return level;
}

TEST(LevelRoadCheck, NamesTheFileAndThePieceOffTheDeck) {
    struct Case {
        const char* what;
        LevelData level;
        std::vector<std::string> problems;
    };
    // Pieces are written as distance, x, level and shape. The deck reaches 2.00 to each side, so
    // 1.9 is still on it and 2.25 is not. The folded road crosses its first stretch at (0, 0, 15),
    // 15 and 75 units along; the reported 10.00 and 71.95 are where the two stretches already come
    // too close.
    LevelData sound = Level(Polyline({{0, 0, 0}, {0, 0, 60}}));
    sound.friends = {{10.0f, 1.9f, 1, {}}, {20.0f, -1.9f, 1, {}}};
    sound.enemies = {{60.0f, 0.0f, 2, {}}};
    sound.bossLevel = 3;
    LevelData wide = sound;
    wide.friends[1].x = -2.5f;
    wide.enemies = {{30.0f, 0.5f, 2, {}}, {40.0f, 2.25f, 3, {}}};
    LevelData hiddenEnd = Level(Polyline({{0, 0, 0}, {0, 0, 30}, {0, 0, 60}}));
    hiddenEnd.track->ToggleSegmentStatus(1);
    hiddenEnd.enemies = {{45.0f, 0.0f, 1, {}}};
    hiddenEnd.bossLevel = 2;
    LevelData folded =
        Level(Polyline({{0, 0, 0}, {0, 0, 30}, {15, 0, 30}, {15, 0, 15}, {-15, 0, 15}}));
    const Case cases[] = {
        {"on the deck, up to the kerb and at the very end", sound, {}},
        {"beyond the kerbs",
         wide,
         {"level_09.json: enemies[1]: stands 2.25 from the road's centre at distance 40.00, off "
          "the deck (half-width 2.00)",
          "level_09.json: friends[1]: stands 2.50 from the road's centre at distance 20.00, off "
          "the deck (half-width 2.00)"}},
        {"over a hidden segment, and the boss past it",
         hiddenEnd,
         {"level_09.json: enemies[0]: stands where the road is hidden, at distance 45.00",
          "level_09.json: boss: is reached past the end of the track, which has no deck under "
          "it"}},
        {"a road over itself",
         folded,
         {"level_09.json: track: the road runs over itself: the stretches from distances 10.00 "
          "and 71.95 along it come closer than its width"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelRoadCheck::Problems(c.level), c.problems) << c.what;
    }
}

// The check sees the road the builder makes: on a gentle bend the road of chords that only the
// curvature rule kept would leave a piece near the kerb on the sand.
TEST(LevelRoadCheck, SeesTheRoadTheBuilderMakes) {
    LevelData level = Level(GentleBend());
    level.friends = {{30.0f, 1.8f, 1, {}}, {30.0f, -1.8f, 1, {}}};
    EXPECT_TRUE(LevelRoadCheck::Problems(level).empty());
    // An infinite deviation switches that limit off and leaves the longer chords of the curvature
    // rule. They shift the deck sideways from the true bend, so just one of the two friends, at
    // 1.8 on either side, ends up off it.
    level.surface.MaximumDeviation = std::numeric_limits<float>::infinity();
    const std::vector<std::string> chordsOnly = LevelRoadCheck::Problems(level);
    ASSERT_EQ(chordsOnly.size(), 1u);
    EXPECT_NE(chordsOnly[0].find("friends["), std::string::npos) << chordsOnly[0];
}

TEST(LevelRoadCheck, TheShippedLevelsAreSound) {
    LevelLibrary library;
    std::vector<std::string> problems;
    ASSERT_TRUE(library.Load(std::filesystem::path(GAMBIT_ASSET_DIR) / "levels", problems));
    // The road problems are added to the loader's list, so one failing comparison prints the lines
    // of all levels.
    for (const LevelData& level : library.levels()) {
        const std::vector<std::string> road = LevelRoadCheck::Problems(level);
        problems.insert(problems.end(), road.begin(), road.end());
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
