#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "support/TempDir.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunGambit(const std::string& arguments, const TempDir& scratch) {
    const std::string log = (scratch / "output.txt").string();
    const std::string command =
        std::string(GAMBIT_RUN_BINARY) + " " + arguments + " > " + log + " 2>&1";
    int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A level folder of `count` minimal levels.
void WriteLevels(const TempDir& dir, int count) {
    std::string list = "{\"levels\": [";
    for (int i = 0; i < count; ++i) {
        std::string name = "l" + std::to_string(i) + ".json";
        WriteFile(dir / name, "{\"name\": \"Level " + std::to_string(i) + "\"}");
        list += (i ? ", \"" : "\"") + name + "\"";
    }
    WriteFile(dir / "levels.json", list + "]}");
}

TEST(GambitRun, BadFlagsPrintUsageAndExitTwo) {
    TempDir scratch;
    for (const char* args : {"--bogus", "--frames", "--frames -3", "--seed x"}) {
        RunResult r = RunGambit(args, scratch);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("usage: gambit-run"), std::string::npos) << args;
    }
}

TEST(GambitRun, HeadlessRunRequestsAndLoadsTheSavedLevel) {
    TempDir data, levels, scratch;
    WriteLevels(levels, 4);
    {
        engine::SettingsStore saved(data.path());
        saved.SetInt("LevelIndex", 2);
    }
    const std::string events = (scratch / "events.jsonl").string();
    RunResult r = RunGambit("--headless --frames 120 --data-dir " + data.path().string() +
                                " --level-dir " + levels.path().string() + " --events " + events,
                            scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(events);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find("\"event\":\"level_requested\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"index\":2"), std::string::npos) << first;
    EXPECT_NE(second.find("\"event\":\"level_loaded\""), std::string::npos) << second;
    EXPECT_NE(second.find("\"index\":2"), std::string::npos) << second;
}

TEST(GambitRun, LevelFlagStartsAtThatLevelOverTheSavedOneAndRefusesLevelsNotInTheSet) {
    TempDir data, levels, scratch;
    WriteLevels(levels, 4);
    {
        engine::SettingsStore saved(data.path());
        saved.SetInt("LevelIndex", 2);
    }
    const std::string common = "--headless --frames 30 --data-dir " + data.path().string() +
                               " --level-dir " + levels.path().string();
    const std::string events = (scratch / "events.jsonl").string();
    RunResult started = RunGambit(common + " --level 4 --events " + events, scratch);
    ASSERT_EQ(started.exitCode, 0) << started.output;
    std::ifstream in(events);
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("\"index\":3"), std::string::npos) << first;

    struct Case {
        const char* value;
        const char* message;  // empty: refused as a bad flag, with the usage
    };
    const Case refused[] = {
        {"5", "--level 5: there are 4 levels"},
        {"0", "usage: gambit-run"},
        {"-1", "usage: gambit-run"},
        {"x", "usage: gambit-run"},
    };
    for (const Case& c : refused) {
        RunResult r = RunGambit(common + " --level " + c.value, scratch);
        EXPECT_EQ(r.exitCode, 2) << c.value;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.value << ": " << r.output;
    }
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GambitRun, AScriptedRunMeetsTheLevelsEnemyAndLogsTheHit) {
    TempDir levels, data, scratch;
    // A straight 60-unit road with one pawn standing 20 units in, on the centre line.
    WriteFile(levels / "levels.json", "{\"levels\": [\"one.json\"]}");
    WriteFile(levels / "one.json",
              "{\"name\": \"One enemy\", \"track\": {\"points\": [[0,0,0],[0,0,20],[0,0,40],"
              "[0,0,60]]}, \"enemies\": [{\"distance\": 20, \"x\": 0, \"level\": 1}]}");
    WriteFile(scratch / "touch.txt",
              "# start the run and keep the finger still\n"
              "frame 5 down 270 300\n"
              "frame 200 up 270 300\n");
    const auto events = scratch / "events.jsonl";
    RunResult r = RunGambit("--headless --frames 240 --level-dir " + levels.path().string() +
                                " --data-dir " + data.path().string() + " --touch-script " +
                                (scratch / "touch.txt").string() + " --events " + events.string(),
                            scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string log = ReadAll(events);
    EXPECT_NE(log.find("\"event\":\"gameplay_started\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"enemyLevel\":1,\"event\":\"enemy_hit\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"winner\":\"player\""), std::string::npos) << log;
}

TEST(GambitRun, TheBuiltInPlayerPlaysTheShippedLevelsToTheirEnd) {
    TempDir data, scratch;
    const auto events = scratch / "events.jsonl";
    RunResult r = RunGambit("--headless --autoplay --levels 2 --data-dir " + data.path().string() +
                                " --events " + events.string(),
                            scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(events);
    std::vector<std::string> ends, requests;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"level_won\"") != std::string::npos ||
            line.find("\"level_lost\"") != std::string::npos) {
            ends.push_back(line);
        }
        if (line.find("\"level_requested\"") != std::string::npos) {
            requests.push_back(line);
        }
    }
    ASSERT_EQ(ends.size(), 2u) << ReadAll(events);
    ASSERT_GE(requests.size(), 2u);
    // After a win the next level is asked for, after a loss the same one again.
    const bool firstWon = ends[0].find("level_won") != std::string::npos;
    EXPECT_NE(requests[1].find(firstWon ? "\"index\":1" : "\"index\":0"), std::string::npos)
        << requests[1];
    EXPECT_NE(ReadAll(events).find("\"event\":\"end_reached\""), std::string::npos);

    const std::string analytics = ReadAll(data / "analytics.jsonl");
    EXPECT_NE(analytics.find("\"progression\":\"Level 001\",\"status\":\"start\""),
              std::string::npos)
        << analytics;
    EXPECT_NE(analytics.find(firstWon ? "\"status\":\"complete\"" : "\"status\":\"fail\""),
              std::string::npos)
        << analytics;
}

TEST(GambitRun, AMalformedTouchScriptIsRefusedNamingTheLine) {
    TempDir data, scratch;
    WriteFile(scratch / "touch.txt", "frame 5 down 270 300\nframe 9 wiggle 1 2\n");
    RunResult r = RunGambit("--headless --frames 5 --data-dir " + data.path().string() +
                                " --touch-script " + (scratch / "touch.txt").string(),
                            scratch);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("touch.txt:2"), std::string::npos) << r.output;
}

TEST(GambitRun, BadLevelDataIsRefusedNamingFileAndField) {
    // columns: level list, level file contents, expected words in the message
    struct Case {
        const char* list;
        const char* level;
        const char* expected;
    } cases[] = {
        {"{\"levels\": [\"a.json\"]}", "{\"name\": 3}", "a.json: name"},
        {"{\"levels\": [\"a.json\"]}", "{not json", "a.json: (file): is not valid JSON"},
        {"{\"levels\": []}", "{}", "levels.json: levels"},
        {"{\"levels\": [\"../a.json\"]}", "{}", "levels.json: levels[0]"},
        {"{\"levels\": [\"a.json\", \"a.json\"], \"skippable\": [1]}", "{\"name\": \"A\"}",
         "levels.json: skippable[0]"},
        {"{\"levels\": [\"a.json\"]}", "{\"name\": \"A\", \"enemies\": []}", "a.json: enemies"},
        {"{\"levels\": [\"a.json\"]}",
         "{\"name\": \"A\", \"track\": {\"points\": [[0,0,0],[0,0,1],[0,0,2]]}}",
         "a.json: track.points"},
        {"{\"levels\": [\"a.json\"]}",
         "{\"name\": \"A\", \"track\": {\"points\": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]}, "
         "\"friends\": [{\"distance\": 1, \"x\": 0, \"level\": 0}]}",
         "a.json: friends[0].level"},
        {"{\"levels\": [\"a.json\"]}",
         "{\"name\": \"A\", \"track\": {\"points\": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]}, "
         "\"enemies\": [{\"distance\": 9, \"x\": 0, \"level\": 1}]}",
         "a.json: enemies[0].distance"},
        {"{\"levels\": [\"a.json\"]}",
         "{\"name\": \"A\", \"track\": {\"points\": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]}, "
         "\"boss\": {\"level\": \"big\"}}",
         "a.json: boss.level"},
        {"{\"levels\": [\"a.json\"]}",
         "{\"name\": \"A\", \"track\": {\"points\": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]}, "
         "\"enemies\": [{\"distance\": 1, \"x\": 0, \"level\": 1, \"type\": \"Dragon\"}]}",
         "a.json: enemies[0].type: must be one of Pawn, Rook"},
        {"{\"levels\": [\"a.json\"]}",
         "{\"name\": \"A\", \"track\": {\"points\": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]}, "
         "\"trackBuilder\": {\"distributors\": [{\"prefab\": \"lamps\"}]}}",
         "a.json: trackBuilder.distributors[0].prefab: must be one of \"startGate\""},
        {"{\"levels\": [\"a.json\"]}", "{\"name\": \"A\", \"theme\": [1, 1, 1]}",
         "a.json: theme: must be an object"},
        {"{\"levels\": [\"a.json\"]}",
         "{\"name\": \"A\", \"theme\": {\"road\": [0.5, 0.5, 0.5], \"ground\": [0, 1.5, 0]}}",
         "a.json: theme.ground"},
        {"{\"levels\": [\"a.json\"]}", "{\"name\": \"A\", \"theme\": {\"skyZenith\": [0, 0]}}",
         "a.json: theme.skyZenith"},
    };
    for (const Case& c : cases) {
        TempDir levels, scratch;
        WriteFile(levels / "levels.json", c.list);
        WriteFile(levels / "a.json", c.level);
        for (const char* mode : {"--validate-levels", "--headless --frames 5"}) {
            RunResult r = RunGambit(std::string(mode) + " --data-dir " + scratch.path().string() +
                                        " --level-dir " + levels.path().string(),
                                    scratch);
            EXPECT_EQ(r.exitCode, 2) << c.list << " " << mode;
            EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        }
    }
}

}  // namespace
