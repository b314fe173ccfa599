#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/LevelFiles/LevelLibrary.h"
#include "support/AutoplaySession.h"
#include "support/SessionRig.h"

namespace {

// A headless run that writes no picture leaves out the looks' animation and the particles. If
// anything in the game came to read them (a hit found on an animated look, a wait on an effect
// ending), the run nobody watches would play differently from the one on the screen.
TEST(UnwatchedSession, EveryShippedLevelPlaysTheSameWhetherOrNotItIsShown) {
    LevelLibrary library;
    std::vector<std::string> problems;
    ASSERT_TRUE(library.Load(SessionRig::ShippedLevels(), problems)) << problems.front();
    const int count = static_cast<int>(library.levels().size());
    const AutoplaySession::LevelLines shown = AutoplaySession::Play(library, 0, count, true);
    const AutoplaySession::LevelLines unwatched = AutoplaySession::Play(library, 0, count, false);
    ASSERT_EQ(static_cast<int>(shown.size()), count);
    ASSERT_EQ(unwatched.size(), shown.size());
    for (std::size_t index = 0; index < shown.size(); ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        EXPECT_EQ(unwatched[index], shown[index]);
    }
}

}  // namespace
