/*
 * Checks generated level sets from the plan down to the files. LevelCurve decides the kind, theme
 * and difficulty of each level, LevelGenerator turns a plan into placed pieces and a track, and
 * LevelFileWriter writes a whole set, which LevelLibrary must then load. Indices passed to the
 * code count from 0, while the case table, the messages and the file names count from 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/LevelFiles/LevelLibrary.h"
#include "game/LevelGenerator/LevelCurve.h"
#include "game/LevelGenerator/LevelFileWriter.h"
#include "game/LevelGenerator/LevelGenerator.h"
#include "support/TempDir.h"

namespace {

using Kind = LevelCurve::Kind;

TEST(LevelCurve, TeachesFirstThenRisesWithBreathersAndSpecials) {
    const LevelCurve curve(30, {});
    struct Case {
        int level;  // from 1
        Kind kind;
    };
    const Case cases[] = {
        {1, Kind::FirstSteps}, {2, Kind::FirstDetour}, {3, Kind::Regular},
        {5, Kind::Breather},   {7, Kind::Gauntlet},    {9, Kind::BigBoss},
        {10, Kind::Breather},  {17, Kind::Gauntlet},   {30, Kind::Breather},
    };
    for (const Case& c : cases) {
        // The table counts from 1 and the curve from 0, so level 30 is asked for as index 29, the
        // last one of the set.
        EXPECT_EQ(curve.PlanFor(c.level - 1).kind, c.kind) << "level " << c.level;
    }
    // A breather is easier than the level before it, and the set ends harder than it starts.
    EXPECT_LT(curve.PlanFor(9).difficulty, curve.PlanFor(8).difficulty);
    // Level 29 is compared with level 3. The first two are teaching levels and level 30 is a
    // breather, so the ends of the set themselves would not show the rise.
    EXPECT_GT(curve.PlanFor(28).difficulty, curve.PlanFor(2).difficulty);
    // Four themes in turn.
    for (int i = 0; i < 8; ++i) {
        // Indices 0 to 3 get themes 0 to 3, and index 4 starts again at 0.
        EXPECT_EQ(curve.PlanFor(i).theme, i % 4);
    }
}

// Every enemy of the level, as (distance, offset, level).
struct Enemy {
    float distance, x;
    int level;
};

// Positions and strengths live in two lists that are matched by order: the nth enemy piece takes
// the nth entry of EnemiesDatas. The counter moves on for enemy pieces only, so for enemy, other,
// enemy the entries 0 and 1 are read. A piece added to one list without the other would shift the
// levels of the enemies after it.
std::vector<Enemy> EnemiesOf(const GeneratedLevel& level) {
    std::vector<Enemy> enemies;
    std::size_t next = 0;
    for (const LevelBuilderData& placed : level.description->levelGeneratorData) {
        if (placed.objectPath == LevelGenerator::kEnemyPath) {
            enemies.push_back({placed.position.z, placed.position.x,
                               level.description->EnemiesDatas[next++].level});
        }
    }
    return enemies;
}

TEST(LevelGenerator, TeachingLevelsHoldOnlyWeakEnemiesThenOneToGoAround) {
    LevelGenerator generator(7, 30);
    const GeneratedLevel first = generator.Generate(0);
    const GeneratedLevel second = generator.Generate(1);
    // Without this an empty level would pass, since the loop below would check nothing.
    ASSERT_FALSE(EnemiesOf(first).empty());
    for (const Enemy& enemy : EnemiesOf(first)) {
        EXPECT_EQ(enemy.level, 1) << "at " << enemy.distance;
    }
    int stronger = 0;
    for (const Enemy& enemy : EnemiesOf(second)) {
        // Counts only enemies exactly on the centre line and above level 1. A stronger enemy to
        // the side would not block the way and is not counted.
        stronger += enemy.level > 1 && enemy.x == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(stronger, 1);
    EXPECT_FALSE(first.friendLevels.empty());
}

TEST(LevelGenerator, LaterLevelsCloseTheCentreSoonAndSetTheBossBelowAGoodRun) {
    LevelGenerator generator(7, 30);
    // Starts at index 2 because the two teaching levels follow other rules.
    for (int i = 2; i < 30; ++i) {
        const GeneratedLevel level = generator.Generate(i);
        // The centre line meets a piece stronger than a fresh Pawn within the first 60 units.
        bool closed = false;
        for (const Enemy& enemy : EnemiesOf(level)) {
            // One such enemy is enough, so the result is gathered over the whole level and checked
            // once after the loop.
            closed = closed || (enemy.x == 0.0f && enemy.level > 1 && enemy.distance < 60.0f);
        }
        EXPECT_TRUE(closed) << "level " << i + 1;
        EXPECT_LT(level.bossLevel, level.expectedStrength) << "level " << i + 1;
        EXPECT_GE(level.track->MeasuredLength(), 120.0f) << "level " << i + 1;
        for (const LevelBuilderData& placed : level.description->levelGeneratorData) {
            // Pieces are placed by distance along the track, so one at or beyond the measured
            // length would have no track under it.
            EXPECT_LT(placed.position.z, level.track->MeasuredLength()) << "level " << i + 1;
            EXPECT_LE(std::fabs(placed.position.x), 1.6f) << "level " << i + 1;
        }
    }
}

// A file that cannot be opened reads as an empty string, so comparing bytes means something only
// once the sets are written, which the asserts on GenerateSet settle first.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelFileWriter, TheSameSeedWritesTheSameBytesAndTheGameLoadsThem) {
    TempDir first, second, other;
    std::string error;
    ASSERT_TRUE(LevelFileWriter::GenerateSet(6, 3, first.path(), error)) << error;
    ASSERT_TRUE(LevelFileWriter::GenerateSet(6, 3, second.path(), error)) << error;
    ASSERT_TRUE(LevelFileWriter::GenerateSet(6, 4, other.path(), error)) << error;
    for (const char* file : {"levels.json", "level_01.json", "level_06.json"}) {
        EXPECT_EQ(ReadAll(first / file), ReadAll(second / file)) << file;
    }
    // Another seed must change the result. Level 3 is the first one after the two skippable
    // levels, which the library lists as 0 and 1.
    EXPECT_NE(ReadAll(first / "level_03.json"), ReadAll(other / "level_03.json"));

    LevelLibrary library;
    std::vector<std::string> problems;
    // The streamed part runs only when Load fails, so front() is not called on the empty list of a
    // successful load.
    ASSERT_TRUE(library.Load(first.path(), problems)) << problems.front();
    ASSERT_EQ(library.levels().size(), 6u);
    EXPECT_EQ(library.skippable(), (std::vector<int>{0, 1}));
    EXPECT_GT(library.levels()[2].bossLevel, 1);
    EXPECT_FALSE(library.levels()[2].enemies.empty());
}

TEST(LevelFileWriter, AFolderThatCannotBeMadeIsNamed) {
    TempDir scratch;
    // A plain file stands where a parent folder would be needed, so creating the folder fails
    // whatever rights the user running the test has.
    std::ofstream(scratch / "file") << "x";
    std::string error;
    EXPECT_FALSE(LevelFileWriter::GenerateSet(2, 1, scratch / "file" / "levels", error));
    // Only the end of the path is compared, as the scratch folder before it differs from run to
    // run.
    EXPECT_NE(error.find("file/levels"), std::string::npos) << error;
}

}  // namespace
