#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelProof.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "support/SessionRig.h"

namespace {

// A friend straight ahead joins a run that never steers; the stronger enemy further on stands
// clear of the piece but in the way of the member beside it, whose loss the picture shows.
constexpr const char* kMemberInTheWay =
    "{\"name\": \"Member\", \"track\": {\"points\": [[0,0,0],[0,0,20],[0,0,40],[0,0,60]]},"
    " \"friends\": [{\"distance\": 15, \"x\": 0, \"level\": 1}],"
    " \"enemies\": [{\"distance\": 35, \"x\": -1.1, \"level\": 5}], \"boss\": {\"level\": 1}}";

TEST(LevelProofRun, CountsTheMembersKnockedOffAndThoseThePictureDidNotShow) {
    const LevelFolder folder({kMemberInTheWay});
    LevelLibrary library;
    std::vector<std::string> problems;
    ASSERT_TRUE(library.Load(folder.path(), problems)) << problems.front();
    const LevelProof::Run run = LevelProof::Play(library, 0, nullptr, 1);
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(run.lostOnRoad);
    EXPECT_EQ(run.membersLost, 1);
    // The camera frames the crowd: a member knocked off beside the piece is in the picture.
    EXPECT_EQ(run.membersLostOffScreen, 0);
    // Nor is the enemy that knocked it off hidden behind the crowd.
    EXPECT_EQ(run.lossesToHiddenEnemies, 0);
}

}  // namespace
