#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/Composition/GameSession.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "support/SessionRig.h"
#include "support/TempDir.h"
#include "tools/AutoPilot.h"
#include "tools/EventLog.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Five minutes of game time per level: far more than any shipped level takes.
constexpr long kFramesPerLevel = 60L * 300;

// The event lines of each level played, from its level_loaded on, with frames counted from
// there. How many levels the session has played is left out: that is what differs by design.
// So is the request for the next level, made while the level's end panel shows.
using LevelLines = std::vector<std::vector<nlohmann::json>>;

// Plays `count` levels from level index `first` in one session with the built-in player, the
// end panels moving on by themselves.
LevelLines PlaySession(const LevelLibrary& library, int first, int count) {
    TempDir data;
    LevelLines levels;
    long levelStart = 0;
    GameSession::Options options;
    options.dataDir = data.path();
    options.levels = &library;
    options.analytics = false;
    options.flow.autoAdvance = true;
    options.flow.forceLevel = true;
    options.flow.forceLevelIndex = first;
    options.watcher = EventLog::To({{}, [&](const std::string& text) {
                                        nlohmann::json line = nlohmann::json::parse(text);
                                        if (line["event"] == "level_loaded") {
                                            levels.emplace_back();
                                            levelStart = line["frame"].get<long>();
                                        }
                                        // A request belongs to the move to the next level.
                                        if (levels.empty() || line["event"] == "level_requested") {
                                            return;
                                        }
                                        line["frame"] = line["frame"].get<long>() - levelStart;
                                        line.erase("levelsPlayed");
                                        levels.back().push_back(line);
                                    }});
    GameSession session;
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        ADD_FAILURE() << problems.front();
        return levels;
    }
    session.world().AddSystem<AutoPilot>(session.assets(), session.player());
    int ended = 0;
    session.assets().onLevelWin.Register([&] { ++ended; });
    session.assets().onLevelFail.Register([&] { ++ended; });
    for (long frame = 0; frame < kFramesPerLevel * count && ended < count; ++frame) {
        session.Frame(kFrameSeconds);
    }
    EXPECT_EQ(ended, count);
    // What the next level's load began is not part of the levels played.
    levels.resize(static_cast<std::size_t>(std::min<int>(count, static_cast<int>(levels.size()))));
    return levels;
}

// A player meets a level after the one before it; the level proof meets it alone. Whatever
// the session carried over (the physics step's leftover time, the random streams, waits that
// compared with a clock grown large, the built-in player's first tap) used to shift hits by a
// frame, and level 24 went from a win to a tie.
TEST(LevelInSession, EveryShippedLevelPlaysTheSameAfterTheOneBeforeItAsAlone) {
    LevelLibrary library;
    std::vector<std::string> problems;
    ASSERT_TRUE(library.Load(SessionRig::ShippedLevels(), problems)) << problems.front();
    const int count = static_cast<int>(library.levels().size());
    const LevelLines session = PlaySession(library, 0, count);
    ASSERT_EQ(static_cast<int>(session.size()), count);
    for (int index = 1; index < count; ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        const LevelLines alone = PlaySession(library, index, 1);
        ASSERT_EQ(alone.size(), 1u);
        EXPECT_EQ(session[static_cast<std::size_t>(index)], alone[0]);
        EXPECT_EQ(session[static_cast<std::size_t>(index)].back()["event"], "level_won");
    }
}

}  // namespace
