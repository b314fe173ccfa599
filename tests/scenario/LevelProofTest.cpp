#include <gtest/gtest.h>

#include <string>

#include "support/GambitProcess.h"
#include "support/TempDir.h"

namespace {

// A straight road with one friend; the boss can be beaten only with that friend in the crowd.
std::string LevelWithFriendAt(float x) {
    return "{\"name\": \"Friend\", \"track\": {\"points\": [[0,0,0],[0,0,15],[0,0,30],[0,0,45]]},"
           " \"friends\": [{\"distance\": 20, \"x\": " +
           std::to_string(x) + ", \"level\": 1}], \"boss\": {\"level\": 1}}";
}

TEST(LevelProof, ALevelThatWinsWithoutSteeringFailsItsProofButTheTeachingLevelIsLetOff) {
    TempDir levels, scratch;
    // The teaching level and the third hand the friend to a player who never steers; the
    // second asks for a move to the side.
    GambitProcess::WriteFile(levels / "teach.json", LevelWithFriendAt(0.0f));
    GambitProcess::WriteFile(levels / "aside.json", LevelWithFriendAt(1.6f));
    GambitProcess::WriteFile(levels / "free.json", LevelWithFriendAt(0.0f));
    GambitProcess::WriteFile(levels / "levels.json",
                             "{\"levels\": [\"teach.json\", \"aside.json\", \"free.json\"]}");
    GambitProcess proof =
        GambitProcess::Run("--prove-levels --level-dir " + levels.path().string(), scratch);
    EXPECT_EQ(proof.exitCode, 1) << proof.output;
    const char* rows[] = {
        "| 1 | teach.json |",
        "| 2 | aside.json |",
        "| 3 | free.json |",
    };
    const char* endings[] = {
        "| won | won (teaching level) | ok |",
        "| won | lost | ok |",
        "| won | won | FAILED |",
    };
    for (int i = 0; i < 3; ++i) {
        const std::size_t row = proof.output.find(rows[i]);
        ASSERT_NE(row, std::string::npos) << proof.output;
        const std::string line = proof.output.substr(row, proof.output.find('\n', row) - row);
        EXPECT_NE(line.find(endings[i]), std::string::npos) << line;
    }
    EXPECT_NE(proof.output.find("2 of 3 levels proved"), std::string::npos) << proof.output;
    // A player meets the levels one after another in one session, not each alone.
    EXPECT_NE(
        proof.output.find("The whole set in one session with the built-in player: 3 of 3 won."),
        std::string::npos)
        << proof.output;
    // The friend's pick-up and the boss fight each ask for a haptic: a batch run keeps their
    // information lines out of its table.
    EXPECT_EQ(proof.output.find("[info]"), std::string::npos) << proof.output;
}

}  // namespace
