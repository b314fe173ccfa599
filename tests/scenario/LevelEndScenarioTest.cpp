/*
 * Plays a level that has no boss and checks that reaching the end of the track wins it. The first
 * test steps a session in this process and counts the game's own events. The second runs the built
 * program without a window and reads the outcome from the event log it writes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/SessionRig.h"

namespace {

// A straight 30-unit road with one friend to gather and no boss, which the level format allows.
const char* const kBosslessLevel =
    "{\"name\": \"Short\", \"track\": {\"points\": [[0,0,0],[0,0,10],[0,0,20],[0,0,30]]}, "
    "\"friends\": [{\"distance\": 8, \"x\": 0, \"level\": 1}]}";

// A file that cannot be opened gives an empty list, which the count of ends in the caller then
// reports.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(LevelEndScenario, ALevelWithoutABossIsWonAtTheEndOfTheTrack) {
    LevelFolder levels({kBosslessLevel});
    SessionRig rig(levels.path());
    ASSERT_TRUE(rig.started) << (rig.problems.empty() ? "" : rig.problems.front());
    int won = 0, lost = 0, ends = 0;
    GameAssets& assets = rig.session.assets();
    assets.onLevelWin.Register([&] { ++won; });
    assets.onLevelFail.Register([&] { ++lost; });
    assets.onPlayerReachEnd.Register([&](engine::Collider*) { ++ends; });
    rig.Frames(3);
    rig.TapField();
    // Waits for either outcome, so a wrongly lost level shows up in the counts below and not as a
    // timeout.
    ASSERT_GT(rig.FramesUntil([&] { return won + lost > 0; }, 900), 0);
    // Extra frames give a second end or win time to appear before the counts are compared with 1.
    rig.Frames(240);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(assets.isGamePlayStarted.Value()) << "the run is over";
    EXPECT_EQ(rig.session.player().followers->childCount(), 0) << "the crowd merged";
}

TEST(LevelEndScenario, TheGameRunsALevelWithoutABossToItsEndAndLogsAWin) {
    LevelFolder levels({kBosslessLevel});
    TempDir data;
    const auto events = data / "events.jsonl";
    const std::string command = std::string(GAMBIT_RUN_BINARY) +
                                " --headless --autoplay --levels 2 --frames 3000 --data-dir " +
                                data.path().string() + " --level-dir " + levels.path().string() +
                                " --events " + events.string() + " > /dev/null 2>&1";
    // Checked before the log is read, since a run that broke off could leave a partial one.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> ends, won;
    for (const std::string& line : ReadLines(events)) {
        if (line.find("\"end_reached\"") != std::string::npos) {
            ends.push_back(line);
        }
        if (line.find("\"level_won\"") != std::string::npos) {
            won.push_back(line);
        }
    }
    // The folder holds a single level and the run is asked for two, so both ends come from playing
    // the same road.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NE(ends[0].find("\"bossLevel\":0"), std::string::npos) << ends[0];
    EXPECT_NE(ends[0].find("\"isWinner\":true"), std::string::npos) << ends[0];
    EXPECT_EQ(won.size(), 2u);
}

}  // namespace
