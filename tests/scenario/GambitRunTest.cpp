/*
 * Runs the gambit-run program as a child process and judges it from outside, by its exit code, its
 * printed text and the files it leaves. Tests build their inputs (level folders, touch scripts,
 * saved settings) in temporary folders and hand the paths over as flags. Refused flags and data
 * are expected to exit with 2, outputs that cannot be written with 1, and completed runs with 0.
 * The refusals are tables of cases, each pairing an input with words the message must hold, while
 * the played runs are checked by searching the JSON lines of their event log. Inputs must be
 * complete on disk before the process starts, and its outputs are read after the run has returned.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/platform/SettingsStore.h"
#include "support/GambitProcess.h"
#include "support/TempDir.h"

namespace {

// The binary as a shell runs it, through the helpers every process test shares.
using RunResult = GambitProcess;
// The environment text goes unchanged to the shared runner. Most tests leave it empty; the display
// test passes an `env ...` prefix that alters the variables the child inherits.
RunResult RunGambit(const std::string& arguments, const TempDir& scratch,
                    const std::string& environment = "") {
    return GambitProcess::Run(arguments, scratch, environment);
}
// These are plain pointers to static member functions, so the tests can call them by a short name.
// With `auto` the type is deduced from a single function: overloading either one would stop this
// compiling, and default arguments would not carry through the pointer.
constexpr auto WriteFile = &GambitProcess::WriteFile;
constexpr auto ReadAll = &GambitProcess::ReadAll;

// A level folder of `count` minimal levels: a name and one short straight segment.
void WriteLevels(const TempDir& dir, int count) {
    // The list grows along with the files so that the two agree. For a count of 2 it ends as
    // {"levels": ["l0.json", "l1.json"]}; the separator is put before every entry but the first,
    // because JSON allows no trailing comma.
    std::string list = "{\"levels\": [";
    for (int i = 0; i < count; ++i) {
        std::string name = "l" + std::to_string(i) + ".json";
        // File names and level names count from 0 here, while the --level flag counts from 1. Four
        // points are the fewest that make a segment; a track of three is one of the refused cases
        // further down.
        WriteFile(dir / name,
                  "{\"name\": \"Level " + std::to_string(i) +
                      "\", \"track\": {\"points\": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]}}");
        list += (i ? ", \"" : "\"") + name + "\"";
    }
    WriteFile(dir / "levels.json", list + "]}");
}

// Flags that are unknown, lack a value, hold a bad value or clash with each other must all end the
// same way: exit code 2, a message naming the flag, and the usage text.
TEST(GambitRun, BadFlagsPrintUsageAndExitTwo) {
    TempDir scratch;
    // No session.txt is ever written. The replay cases expect the message about the clashing flag,
    // so the clash has to be found before the absent recording is complained about.
    const std::string replay = "--replay " + (scratch / "session.txt").string();
    // columns: arguments, words the message must hold
    struct Case {
        std::string args;
        // Holds the text that comes right after the "gambit-run: " prefix. It may be just the
        // start of the message, as with "bad value for --frames", which leaves the rest of the
        // wording free.
        std::string expected;
    } cases[] = {
        {"--bogus", "unknown option: --bogus"},
        {"--frames", "--frames needs a value"},
        {"--frames -3", "bad value for --frames"},
        {"--seed x", "bad value for --seed"},
        // The game plays at most 500 levels: a larger set would be written and then refused.
        {"--generate-levels 501 --out " + (scratch / "set").string(),
         "bad value for --generate-levels"},
        // A replay plays the recording's own input, start level and frames.
        {replay + " --autoplay", "--autoplay cannot apply to --replay"},
        {replay + " --touch-script t.txt", "--touch-script cannot apply to --replay"},
        {replay + " --record r.txt", "--record cannot apply to --replay"},
        {replay + " --level 2", "--level cannot apply to --replay"},
        {replay + " --frames 5", "--frames cannot apply to --replay"},
        {"--headless --plot p.png", "--plot needs --prove-levels"},
        {"--render-scale 0", "bad value for --render-scale: 0 (allowed: a number from 0.1 to 1)"},
        {"--render-scale 1.5", "bad value for --render-scale"},
        // Headless pictures are compared byte for byte: they are always drawn at every pixel.
        {"--headless --render-scale 0.5", "--render-scale is for the window"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGambit(c.args, scratch);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        // The prefix is joined to the expected words, so the message must begin with them and not
        // merely mention them somewhere.
        EXPECT_NE(r.output.find("gambit-run: " + c.expected), std::string::npos) << c.args << "\n"
                                                                                 << r.output;
        EXPECT_NE(r.output.find("usage: gambit-run"), std::string::npos) << c.args;
    }
    // The refused request for 501 levels named this folder as its output. Its absence shows that
    // the count is checked before anything is created.
    EXPECT_FALSE(std::filesystem::exists(scratch / "set"));
}

// A full disk must not pass for success: the run used to exit 0 leaving empty files.
TEST(GambitRun, AnOutputThatCannotBeWrittenIsAnErrorNamingIt) {
    // The data folder is separate from the scratch folder because the game keeps its saved state
    // there, and a fresh one gives every test the same starting point.
    TempDir data, scratch;
    const std::string run = "--headless --frames 30 --data-dir " + data.path().string();
    // /dev/full is a Linux device that opens normally and fails every write for lack of space. An
    // error check on opening alone would therefore miss it. Each output flag gets its own run, so
    // a failure points to the one that did not report.
    for (const char* output : {"--events", "--record", "--screenshot"}) {
        RunResult r = RunGambit(run + " " + output + " /dev/full", scratch);
        // The command line itself is well formed, so the expected code is 1 and not the 2 used for
        // refused input.
        EXPECT_EQ(r.exitCode, 1) << output << "\n" << r.output;
        EXPECT_NE(
            r.output.find("gambit-run: /dev/full: cannot be written (No space left on device)"),
            std::string::npos)
            << output << "\n"
            << r.output;
    }
}

TEST(GambitRun, HeadlessRunRequestsAndLoadsTheSavedLevel) {
    TempDir data, levels, scratch;
    WriteLevels(levels, 4);
    {
        // The braces end the store's life before the child process opens the same data folder. The
        // saved index counts from 0, so 2 is the third of the four levels.
        engine::SettingsStore saved(data.path());
        saved.SetInt("LevelIndex", 2);
    }
    const std::string events = (scratch / "events.jsonl").string();
    RunResult r = RunGambit("--headless --frames 120 --data-dir " + data.path().string() +
                                " --level-dir " + levels.path().string() + " --events " + events,
                            scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(events);
    // The order matters as well as the content: the request has to be the very first event and the
    // load the second. If the log is shorter, getline leaves the string empty and the searches
    // below fail.
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find("\"event\":\"level_requested\""), std::string::npos) << first;
    // With four levels there is no index of two digits, so this search cannot be satisfied by an
    // index such as 20.
    EXPECT_NE(first.find("\"index\":2"), std::string::npos) << first;
    EXPECT_NE(second.find("\"event\":\"level_loaded\""), std::string::npos) << second;
    EXPECT_NE(second.find("\"index\":2"), std::string::npos) << second;
}

TEST(GambitRun, LevelFlagStartsAtThatLevelOverTheSavedOneAndRefusesLevelsNotInTheSet) {
    TempDir data, levels, scratch;
    WriteLevels(levels, 4);
    {
        engine::SettingsStore saved(data.path());
        // The saved index has to differ from the one the flag asks for. With 2 saved and 3
        // expected below, a run that ignored the flag would be noticed.
        saved.SetInt("LevelIndex", 2);
    }
    const std::string common = "--headless --frames 30 --data-dir " + data.path().string() +
                               " --level-dir " + levels.path().string();
    const std::string events = (scratch / "events.jsonl").string();
    // The flag counts levels from 1 and the event log counts them from 0, so --level 4 is logged
    // as index 3, the last of the set.
    RunResult started = RunGambit(common + " --level 4 --events " + events, scratch);
    ASSERT_EQ(started.exitCode, 0) << started.output;
    std::ifstream in(events);
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("\"index\":3"), std::string::npos) << first;

    struct Case {
        const char* value;
        const char* message;  // the refusal says what the flag takes
    };
    // The value 5 is a valid number that only the size of the loaded set rules out, so its message
    // states that size. The other values are refused for what they are, whatever the set holds.
    const Case refused[] = {
        {"5", "--level 5: there are 4 levels (allowed: 1 to 4)"},
        {"0", "bad value for --level: 0 (allowed: a whole number, 1 or more"},
        {"-1", "bad value for --level: -1 (allowed: a whole number, 1 or more"},
        {"x", "bad value for --level: x (allowed: a whole number, 1 or more"},
        {"2.5", "bad value for --level: 2.5 (allowed: a whole number, 1 or more"},
    };
    for (const Case& c : refused) {
        // The same valid flags are used as in the run that succeeded above, so the level value is
        // the only thing that can cause the refusal.
        RunResult r = RunGambit(common + " --level " + c.value, scratch);
        EXPECT_EQ(r.exitCode, 2) << c.value;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.value << ": " << r.output;
    }
}

TEST(GambitRun, AScriptedRunMeetsTheLevelsEnemyAndLogsTheHit) {
    TempDir levels, data, scratch;
    // A straight 60-unit road with one pawn standing 20 units in, on the centre line.
    WriteFile(levels / "levels.json", "{\"levels\": [\"one.json\"]}");
    // The pawn's level equals the level 1 the piece starts with, and the player is expected to
    // win: a tie on the road goes to the player, unlike a tie with the boss.
    WriteFile(levels / "one.json",
              "{\"name\": \"One enemy\", \"track\": {\"points\": [[0,0,0],[0,0,20],[0,0,40],"
              "[0,0,60]]}, \"enemies\": [{\"distance\": 20, \"x\": 0, \"level\": 1}]}");
    // Both touches are at the same point, so the finger starts the run without steering and the
    // piece stays on the centre line where the pawn stands. The release at frame 200 falls within
    // the 240 frames played.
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
    // The search spans two neighbouring keys so that the level and the event name must come from
    // the same line. It relies on the log writing enemyLevel directly before event.
    EXPECT_NE(log.find("\"enemyLevel\":1,\"event\":\"enemy_hit\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"winner\":\"player\""), std::string::npos) << log;
}

TEST(GambitRun, TheBuiltInPlayerPlaysTheShippedLevelsToTheirEnd) {
    TempDir data, scratch;
    const auto events = scratch / "events.jsonl";
    // No --frames is given: the run is bounded by --levels 2 instead. The fresh data folder holds
    // no saved level, so play starts at index 0.
    RunResult r = RunGambit("--headless --autoplay --levels 2 --data-dir " + data.path().string() +
                                " --events " + events.string(),
                            scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(events);
    std::vector<std::string> ends, requests;
    // Either outcome is accepted as an end, since the test asks that the levels be finished and
    // not that they be won. The quotes in the searched words make them match a whole JSON string.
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
    // At least two requests are needed, one for each level played. More are allowed, because the
    // end of the second level may be followed by a further request.
    ASSERT_GE(requests.size(), 2u);
    // After a win the next level is asked for, after a loss the same one again.
    const bool firstWon = ends[0].find("level_won") != std::string::npos;
    // The first request is for index 0, so the second must be for index 1 after a win and for
    // index 0 again after a loss.
    EXPECT_NE(requests[1].find(firstWon ? "\"index\":1" : "\"index\":0"), std::string::npos)
        << requests[1];
    EXPECT_NE(ReadAll(events).find("\"event\":\"end_reached\""), std::string::npos);

    // Analytics go to the data folder whether or not an event log is asked for. Their level names
    // count from 1 with three digits, so index 0 appears as "Level 001".
    const std::string analytics = ReadAll(data / "analytics.jsonl");
    EXPECT_NE(analytics.find("\"progression\":\"Level 001\",\"status\":\"start\""),
              std::string::npos)
        << analytics;
    // The analytics must tell the same outcome as the event log did for the first level.
    EXPECT_NE(analytics.find(firstWon ? "\"status\":\"complete\"" : "\"status\":\"fail\""),
              std::string::npos)
        << analytics;
}

TEST(GambitRun, AMalformedTouchScriptIsRefusedNamingTheLine) {
    TempDir data, scratch;
    // The first line is valid and the second has an unknown action, so the reported position 2
    // shows that lines are counted from 1 and that reading got past the good line.
    WriteFile(scratch / "touch.txt", "frame 5 down 270 300\nframe 9 wiggle 1 2\n");
    RunResult r = RunGambit("--headless --frames 5 --data-dir " + data.path().string() +
                                " --touch-script " + (scratch / "touch.txt").string(),
                            scratch);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("touch.txt:2"), std::string::npos) << r.output;
}

// A level of `count` pieces under `key`, on a straight track of 30 units.
std::string LevelWithPieces(const char* key, int count, const std::string& piece) {
    // The same piece text is repeated, so all the pieces stand in one place. That suits the cases
    // using this helper, which test the length of the list or a single bad field.
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += (i ? ", " : "") + piece;
    }
    // The raw string ends with the quote that opens the key, and the next literal begins with the
    // quote that closes it.
    return R"({"name": "A", "track": {"points": [[0,0,0],[0,0,10],[0,0,20],[0,0,30]]}, ")" +
           std::string(key) + "\": [" + list + "]}";
}

// A straight track of `segments` segments, with `extra` keys after it.
std::string LevelWithSegments(int segments, const std::string& extra) {
    std::string points;
    // Neighbouring segments share an end point, so n segments take 3n + 1 points: 256 segments
    // give 769, the most allowed, and 257 give the 772 named in the refusal.
    for (int i = 0; i <= 3 * segments; ++i) {
        points += (i ? ",[0,0," : "[0,0,") + std::to_string(i) + "]";
    }
    // The extra text follows the closed track object directly, so it must bring its own leading
    // comma; an empty text leaves the JSON valid.
    return R"({"name": "A", "track": {"points": [)" + points + "]}" + extra + "}";
}

// Only the length of the list matters to its caller, so one name is repeated and a single level
// file on disk is enough.
std::string ListOf(int count) {
    std::string names;
    for (int i = 0; i < count; ++i) {
        names += (i ? ", " : "") + std::string("\"a.json\"");
    }
    return "{\"levels\": [" + names + "]}";
}

// Each case breaks one thing in the level list or the level file and expects a message giving the
// file, the path of the field inside it and, where stated, the allowed range.
TEST(GambitRun, BadLevelDataIsRefusedNamingFileAndField) {
    // A folder where the level list or the level file should be.
    const std::string folder = "<folder>";
    const std::string oneLevel = "{\"levels\": [\"a.json\"]}";
    // This track is 3 units long. A piece at distance 1 is therefore on it, while the enemy at
    // distance 9 lies past its end and is refused.
    const std::string track = R"("track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]})";
    // columns: level list, level file contents, expected words in the message
    struct Case {
        std::string list;
        std::string level;
        // List positions in a field path count from 0, so track.points[3][2] is the z value of the
        // fourth point. "(file)" stands in place of a field when the trouble is with the file as a
        // whole.
        std::string expected;
    } cases[] = {
        {oneLevel, "{\"name\": 3}", "a.json: name"},
        {oneLevel, "{not json", "a.json: (file): is not valid JSON"},
        {"{\"levels\": []}", "{}", "levels.json: levels"},
        {"{\"levels\": [\"../a.json\"]}", "{}", "levels.json: levels[0]"},
        {"{\"levels\": [\"a.json\", \"a.json\"], \"skippable\": [1]}", "{\"name\": \"A\"}",
         "levels.json: skippable[0]"},
        // 2^32 used to be cut down to index 0, 2^64 - 1 to -1.
        {"{\"levels\": [\"a.json\", \"a.json\"], \"skippable\": [4294967296]}", "{\"name\": \"A\"}",
         "levels.json: skippable[0]"},
        {"{\"levels\": [\"a.json\", \"a.json\"], \"skippable\": [18446744073709551615]}",
         "{\"name\": \"A\"}", "levels.json: skippable[0]"},
        {oneLevel, "{\"name\": \"A\", \"enemies\": []}", "a.json: enemies"},
        {oneLevel, R"({"name": "A", "track": {"points": [[0,0,0],[0,0,1],[0,0,2]]}})",
         "a.json: track.points"},
        {oneLevel,
         "{\"name\": \"A\", " + track +
             ", \"friends\": [{\"distance\": 1, \"x\": 0, \"level\": 0}]}",
         "a.json: friends[0].level"},
        {oneLevel,
         "{\"name\": \"A\", " + track +
             ", \"enemies\": [{\"distance\": 9, \"x\": 0, \"level\": 1}]}",
         "a.json: enemies[0].distance"},
        {oneLevel, "{\"name\": \"A\", " + track + ", \"boss\": {\"level\": \"big\"}}",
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
        // Folders and names that are not plain file names.
        {"{\"levels\": [\".\"]}", "{}", "levels.json: levels[0]"},
        {"{\"levels\": [\"..\"]}", "{}", "levels.json: levels[0]"},
        {"{\"levels\": [\"a.json\\u0000.txt\"]}", "{\"name\": \"A\"}", "levels.json: levels[0]"},
        {oneLevel, folder, "a.json: (file): is a folder, not a file"},
        {folder, "{}", "levels.json: (file): is a folder, not a file"},
        // Sizes: of the file, its nesting and its lists.
        {oneLevel, "{\"name\": \"A\", \"pad\": \"" + std::string(1u << 20, 'x') + "\"}",
         "a.json: (file): is larger than 1048576 bytes"},
        {oneLevel, "{\"name\": " + std::string(40, '[') + std::string(40, ']') + "}",
         "a.json: (file): nests deeper than 32 levels"},
        {ListOf(501), "{\"name\": \"A\"}", "levels.json: levels: must be a list of 1 to 500"},
        {oneLevel, LevelWithPieces("enemies", 1001, R"({"distance": 1, "x": 0, "level": 1})"),
         "a.json: enemies: has 1001 entries; at most 1000"},
        {oneLevel, LevelWithPieces("friends", 101, R"({"distance": 1, "x": 0, "level": 1})"),
         "a.json: friends: has 101 entries; at most 100"},
        {oneLevel, LevelWithSegments(257, ""), "a.json: track.points: has 772 points; at most 769"},
        {oneLevel, LevelWithSegments(256, R"(, "trackBuilder": {"evaluationResolution": 4096})"),
         "a.json: trackBuilder.evaluationResolution: gives 1048576 samples over 256 segments"},
        {oneLevel,
         LevelWithSegments(
             200,
             R"(, "trackBuilder": {"minimumSpacing": 0, "profiles": ["road", "road", "road", "road", "road", "road"]})"),
         "a.json: trackBuilder.profiles: give up to"},
        // Numbers the game cannot play: huge coordinates, levels that overflow a strength sum.
        {oneLevel, R"({"name": "A", "track": {"points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3e38]]}})",
         "a.json: track.points[3][2]: must be a number from -10000 to 10000"},
        {oneLevel,
         "{\"name\": \"A\", " + track +
             ", \"trackBuilder\": {\"evaluationResolution\": 2147483647}}",
         "a.json: trackBuilder.evaluationResolution: must be a whole number from 1 to 4096"},
        {oneLevel, LevelWithPieces("enemies", 1, R"({"distance": 1, "x": 0, "level": 2147483647})"),
         "a.json: enemies[0].level: must be a whole number from 1 to 9999"},
        {oneLevel, LevelWithPieces("friends", 1, R"({"distance": 1, "x": 0, "level": 4294967297})"),
         "a.json: friends[0].level: must be a whole number from 1 to 9999"},
        {oneLevel, LevelWithPieces("friends", 1, R"({"distance": 1, "x": 1e20, "level": 1})"),
         "a.json: friends[0].x: must be a number from -10000 to 10000"},
        {oneLevel, "{\"name\": \"A\", " + track + ", \"boss\": {\"level\": 10000}}",
         "a.json: boss.level: must be a whole number from 1 to 9999"},
    };
    for (const Case& c : cases) {
        // Every case gets new folders; otherwise a folder made under a file's name in one case
        // would block writing that file in the next.
        TempDir levels, scratch;
        // The first entry spells out std::pair because the element type of the braced list is
        // deduced from it; the second is then converted to that type.
        for (const auto& [name, text] : {std::pair{"levels.json", c.list}, {"a.json", c.level}}) {
            if (text == folder) {
                // The marker asks for a folder bearing the file's name, so the path exists but
                // cannot be read as a file.
                std::filesystem::create_directory(levels / name);
            } else {
                WriteFile(levels / name, text);
            }
        }
        // Checking the levels and playing them must refuse the same data with the same code and
        // words, or a set could pass validation and then fail in the game.
        for (const char* mode : {"--validate-levels", "--headless --frames 5"}) {
            RunResult r = RunGambit(std::string(mode) + " --data-dir " + scratch.path().string() +
                                        " --level-dir " + levels.path().string(),
                                    scratch);
            EXPECT_EQ(r.exitCode, 2) << c.expected << " " << mode;
            // The text shown on failure is cut to 300 characters to keep the report short.
            EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output.substr(0, 300);
        }
    }
}

// Paths and values on the command line that are not what the flag takes: one line naming the
// path or the flag, exit 2.
TEST(GambitRun, BadPathsAndValuesOnTheCommandLineExitTwoNamingThem) {
    TempDir scratch, data;
    // A shipped level is used so that the file is good and only the resolution or spacing can be
    // refused.
    const std::string level = std::string(GAMBIT_ASSET_DIR) + "/levels/level_01.json";
    // The scratch folder itself serves as the wrong kind of path: it exists, but it is a folder
    // where the flag takes a file.
    const std::string folder = scratch.path().string();
    struct Case {
        std::string args;
        std::string expected;
    } cases[] = {
        {"--track-dump " + folder, ": (file): is a folder, not a file"},
        {"--headless --frames 5 --data-dir " + data.path().string() + " --touch-script " + folder,
         folder + ": cannot read the touch script: it is a folder, not a file"},
        {"--track-dump " + level + " --resolution 1000000",
         "--resolution must be a whole number from 1 to 1024"},
        {"--track-dump " + level + " --spacing 1e-6",
         "--spacing must be a number from 0.01 to 10000"},
        {"--track-dump " + level + " --spacing 1e-30",
         "--spacing must be a number from 0.01 to 10000"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGambit(c.args, scratch);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.args << "\n" << r.output;
        // Exactly one line break means that the usage text does not follow here, unlike for the
        // flags in the first test.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

// Where no display can be reached SDL would quietly open a window nobody sees; the window's run
// ends at once instead, unless that driver is what was asked for.
TEST(GambitRun, WithoutADisplayTheWindowRefusesUnlessAnUnseenDriverIsAskedFor) {
    // The child would otherwise inherit these variables, and the result would depend on whether
    // the machine running the tests has a display. In the second case the driver is first removed
    // and then set to offscreen, since env applies its -u options before its assignments.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    const std::string message = "no display: use --headless, or run under xvfb-run";
    struct Case {
        std::string environment;
        bool refused;
    } cases[] = {
        {noDisplay, true},
        // SDL unloads its video driver's libraries at exit, before the leak checker looks, so what
        // they keep for the process's life can no longer be named and matched by the suppressions.
        {noDisplay + " SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", false},
    };
    for (const Case& c : cases) {
        TempDir scratch, data;
        // Without --headless this takes the window's path, and two frames are enough to end the
        // run that is allowed to start.
        RunResult r = RunGambit("--frames 2 --no-analytics --data-dir " + data.path().string(),
                                scratch, c.environment);
        // Both checks work in both directions: a refused run must fail and print the message,
        // while the offscreen one must exit with 0 and not print it. The exact code of the refusal
        // is left open.
        EXPECT_EQ(r.exitCode != 0, c.refused) << c.environment << "\n" << r.output;
        EXPECT_EQ(r.output.find(message) != std::string::npos, c.refused) << c.environment << "\n"
                                                                          << r.output;
    }
}

}  // namespace
