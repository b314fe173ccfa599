#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/LevelFiles/LevelLibrary.h"
#include "support/AutoplaySession.h"
#include "support/SessionRig.h"

namespace {

// A player meets a level after the one before it; the level proof meets it alone. Whatever
// the session carried over (the physics step's leftover time, the random streams, waits that
// compared with a clock grown large, the built-in player's first tap) used to shift hits by a
// frame, and level 24 went from a win to a tie.
TEST(LevelInSession, EveryShippedLevelPlaysTheSameAfterTheOneBeforeItAsAlone) {
    LevelLibrary library;
    std::vector<std::string> problems;
    ASSERT_TRUE(library.Load(SessionRig::ShippedLevels(), problems)) << problems.front();
    const int count = static_cast<int>(library.levels().size());
    const AutoplaySession::LevelLines session = AutoplaySession::Play(library, 0, count);
    ASSERT_EQ(static_cast<int>(session.size()), count);
    for (int index = 1; index < count; ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        const AutoplaySession::LevelLines alone = AutoplaySession::Play(library, index, 1);
        ASSERT_EQ(alone.size(), 1u);
        EXPECT_EQ(session[static_cast<std::size_t>(index)], alone[0]);
        EXPECT_EQ(session[static_cast<std::size_t>(index)].back()["event"], "level_won");
    }
}

}  // namespace
