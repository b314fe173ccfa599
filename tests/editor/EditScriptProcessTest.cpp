#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GambitProcess.h"
#include "support/TempDir.h"

namespace {

// A straight road with a friend to the side, worth going for, and a strong enemy on the other
// side: the boss waits for a crowd of two, which a run that never steers does not have.
constexpr const char* kMakeLevel =
    "# made from nothing\n"
    "add-point 0 0 90\n"
    "auto-control on\n"
    "place friend 25 1.6 1\n"
    "place enemy 45 -1.6 5 Rook\n"
    "boss 1\n"
    "theme 1\n"
    "save\n";

TEST(EditScript, ALevelMadeOnlyByScriptValidatesAndIsProved) {
    TempDir levels, scratch;
    GambitProcess::WriteFile(scratch / "make.txt", kMakeLevel);
    const GambitProcess made =
        GambitProcess::Run("--edit " + (levels / "made.json").string() + " --edit-script " +
                               (scratch / "make.txt").string(),
                           scratch);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // Second in its set, so the proof holds it to both runs: the first level is let off one.
    std::filesystem::copy_file(std::string(GAMBIT_ASSET_DIR) + "/levels/level_01.json",
                               levels / "first.json");
    GambitProcess::WriteFile(levels / "levels.json", R"({"levels": ["first.json", "made.json"]})");
    const std::string dir = " --level-dir " + levels.path().string();
    const GambitProcess valid = GambitProcess::Run("--validate-levels" + dir, scratch);
    EXPECT_EQ(valid.exitCode, 0) << valid.output;
    EXPECT_NE(valid.output.find("2 levels OK"), std::string::npos) << valid.output;
    const GambitProcess proof = GambitProcess::Run("--prove-levels" + dir, scratch);
    EXPECT_EQ(proof.exitCode, 0) << proof.output;
    const std::size_t row = proof.output.find("| 2 | made.json |");
    ASSERT_NE(row, std::string::npos) << proof.output;
    const std::string line = proof.output.substr(row, proof.output.find('\n', row) - row);
    EXPECT_NE(line.find("| won | lost | ok |"), std::string::npos) << line;
}

struct ProcessCase {
    const char* script;
    int exitCode;
    const char* message;
};

class TheEditScriptRun : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(TheEditScriptRun, ExitsAndSaysWhy) {
    TempDir scratch;
    GambitProcess::WriteFile(scratch / "script.txt", GetParam().script);
    const GambitProcess run =
        GambitProcess::Run("--edit " + (scratch / "level.json").string() + " --edit-script " +
                               (scratch / "script.txt").string(),
                           scratch);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(scratch / "level.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TheEditScriptRun,
    ::testing::Values(ProcessCase{"save\nadd-point 1\n", 2,
                                  "script.txt:2: expected: add-point X Y Z"},
                      ProcessCase{"place enemy 99 0 1\nsave\n", 1,
                                  "script.txt:2: not saved: level.json: enemies[0].distance"}));

}  // namespace
