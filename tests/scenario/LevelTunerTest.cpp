/*
 * Runs the level generator with tuning twice, with the same seed and separate output folders, and
 * expects both sets to match byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GambitProcess.h"
#include "support/TempDir.h"

namespace {

// Every file of a generated set, in order, as one text.
std::string SetText(const std::filesystem::path& dir) {
    std::string text = GambitProcess::ReadAll(dir / "levels.json");
    // The 3 matches the count passed to --generate-levels, so raise both together.
    for (int i = 1; i <= 3; ++i) {
        text += GambitProcess::ReadAll(dir / ("level_0" + std::to_string(i) + ".json"));
    }
    return text;
}

TEST(LevelTuner, TheSameSeedTunesTheSameSet) {
    TempDir first, second, scratch;
    for (const TempDir* out : {&first, &second}) {
        const GambitProcess run = GambitProcess::Run(
            "--generate-levels 3 --seed 5 --tune --runs 2 --out " + out->path().string(), scratch);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("round 1:"), std::string::npos) << run.output;
    }
    const std::string tuned = SetText(first.path());
    // Two empty texts would be equal too; this shows there is something to compare.
    EXPECT_NE(tuned.find("\"boss\""), std::string::npos);
    EXPECT_EQ(tuned, SetText(second.path()));
}

}  // namespace
