/*
 * Holds the game's own level validation and the JSON schema against each other by running both as
 * separate processes. CheckSchema starts the Python checker and returns its exit code and output
 * in the same GambitProcess type that a run of the game gives, so the tests can read both alike.
 * The shipped levels must pass the schema, broken files must be refused by both sides, and a level
 * without a track must get the same message from two of the game's commands.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/GambitProcess.h"
#include "support/TempDir.h"

namespace {

const std::string kLevels = std::string(GAMBIT_ASSET_DIR) + "/levels";
// Built from kLevels, so it has to stay below it: strings at this level are set up in the order
// they are written.
const std::string kChecker = "/usr/bin/python3 " + std::string(GAMBIT_TEST_DIR) +
                             "/tools/check_level_schema.py " + kLevels + "/level.schema.json";

GambitProcess CheckSchema(const std::string& files, const TempDir& scratch) {
    const auto log = scratch / "schema.txt";
    // The log is named before 2>&1, so error output follows normal output into the file and shows
    // up in a failure message.
    const int status =
        std::system((kChecker + " " + files + " > " + log.string() + " 2>&1").c_str());
    GambitProcess result;
    // system() returns a wait status, not an exit code. A checker that did not exit normally
    // becomes -1, which matches neither the 0 nor the 1 the tests expect.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = GambitProcess::ReadAll(log);
    return result;
}

TEST(LevelSchema, EveryShippedLevelFollowsIt) {
    TempDir scratch;
    std::string files;
    for (const auto& entry : std::filesystem::directory_iterator(kLevels)) {
        const std::string name = entry.path().filename().string();
        // The underscore matters: it keeps out levels.json and level.schema.json, which share the
        // folder but are not levels.
        if (name.rfind("level_", 0) == 0) {
            files += " " + entry.path().string();
        }
    }
    // Without this, a folder with no matching names would leave nothing to check.
    ASSERT_FALSE(files.empty());
    GambitProcess check = CheckSchema(files, scratch);
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

// The track every case stands on: one straight segment, 30 units long.
constexpr const char* kTrack = R"("track": {"points": [[0,0,0],[0,0,10],[0,0,20],[0,0,30]]})";

// The two sides refuse with different codes: the game exits with 2 and the schema checker with 1.
// Only the game's output is also searched for the field's name.
TEST(LevelSchema, TheGameAndTheSchemaRefuseTheSameBadFiles) {
    struct Case {
        const char* why;
        std::string body;   // the level file's keys after "name"
        const char* field;  // what the game's message names
    };
    const std::string track = kTrack;
    // Where a body starts with track, the road itself is sound and the key added after it carries
    // the mistake.
    const std::vector<Case> cases = {
        {"no name", "", "name"},
        {"a piece of level 0", track + R"(, "enemies": [{"distance": 5, "x": 0, "level": 0}])",
         "enemies"},
        {"a shape the game has not",
         track + R"(, "enemies": [{"distance": 5, "x": 0, "level": 1, "type": "Dragon"}])", "type"},
        {"the boss's unknown shape", track + R"(, "boss": {"level": 3, "type": "Emperor"})",
         "boss"},
        {"a level past the bound",
         track + R"(, "friends": [{"distance": 5, "x": 0, "level": 10000}])", "friends"},
        {"a coordinate far out", R"("track": {"points": [[0,0,0],[0,0,10],[0,0,20],[0,0,1e7]]})",
         "points"},
        {"pieces with no track", R"("friends": [{"distance": 5, "x": 0, "level": 1}])", "friends"},
        // Nothing to run on: no end, no boss, a level that could never end.
        {"no track at all", R"("theme": {})", "track"},
        {"a track of two points", R"("track": {"points": [[0,0,0],[0,0,1]]})", "points"},
        {"a colour past 1", track + R"(, "theme": {"skyZenith": [1.5, 0, 0]})", "theme"},
        {"a prop the catalogue has not", track + R"(, "trackBuilder": {"startPrefab": "castle"})",
         "startPrefab"},
        {"props no distance apart",
         track + R"(, "trackBuilder": {"distributors": [{"prefab": "posts", "spacing": 0}]})",
         "spacing"},
    };
    for (const Case& c : cases) {
        // New folders for each case, so no file or output of an earlier one can be picked up.
        TempDir levels, scratch;
        const auto file = levels / "bad.json";
        // An empty body stands for a file without even a name. Otherwise the body follows the
        // name: "theme": {} becomes {"name": "Bad", "theme": {}}.
        GambitProcess::WriteFile(file,
                                 c.body.empty() ? "{}" : R"({"name": "Bad", )" + c.body + "}");
        GambitProcess::WriteFile(levels / "levels.json", R"({"levels": ["bad.json"]})");
        GambitProcess game =
            GambitProcess::Run("--validate-levels --level-dir " + levels.path().string(), scratch);
        EXPECT_EQ(game.exitCode, 2) << c.why << ": " << game.output;
        EXPECT_NE(game.output.find(c.field), std::string::npos) << c.why << ": " << game.output;
        // The very file the game has just refused, so a difference in the answers can't come from
        // a difference in the input.
        GambitProcess schema = CheckSchema(file.string(), scratch);
        EXPECT_EQ(schema.exitCode, 1) << c.why << ": " << schema.output;
    }
}

// Validation reaches the file through levels.json, while the dump is given its path; both must end
// with code 2 and the same words about the track.
TEST(LevelSchema, TheTrackDumpRefusesALevelWithoutATrackAsValidationDoes) {
    TempDir levels, scratch;
    const auto file = levels / "bare.json";
    GambitProcess::WriteFile(file, R"({"name": "Bare"})");
    GambitProcess::WriteFile(levels / "levels.json", R"({"levels": ["bare.json"]})");
    for (const std::string& args : {"--validate-levels --level-dir " + levels.path().string(),
                                    "--track-dump " + file.string()}) {
        GambitProcess run = GambitProcess::Run(args, scratch);
        EXPECT_EQ(run.exitCode, 2) << args << ": " << run.output;
        EXPECT_NE(run.output.find("bare.json: track: is missing"), std::string::npos)
            << args << ": " << run.output;
    }
}

}  // namespace
