#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "support/AutoplaySession.h"
#include "support/SessionRig.h"

namespace {

// Sessions on threads side by side each keep their worlds to themselves: every level writes
// the same events as when it is played alone, with nothing else running.
TEST(SideBySideSessions, LevelsPlayedAtOnceOnThreadsWriteTheSameEventsAsAlone) {
    LevelLibrary library;
    std::vector<std::string> problems;
    ASSERT_TRUE(library.Load(SessionRig::ShippedLevels(), problems)) << problems.front();
    const std::vector<int> levels = {0, 4, 9, 14};
    std::vector<AutoplaySession::LevelLines> alone;
    for (int level : levels) {
        alone.push_back(AutoplaySession::Play(library, level, 1));
    }
    std::vector<AutoplaySession::LevelLines> together(levels.size());
    engine::WorkerPool pool(static_cast<int>(levels.size()));
    pool.Run(levels.size(), [&](std::size_t job) {
        together[job] = AutoplaySession::Play(library, levels[job], 1);
    });
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level index " + std::to_string(levels[i]));
        ASSERT_EQ(alone[i].size(), 1u);
        EXPECT_EQ(together[i], alone[i]);
    }
}

}  // namespace
