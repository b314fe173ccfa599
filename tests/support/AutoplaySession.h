#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/Composition/GameSession.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "support/TempDir.h"
#include "tools/AutoPilot.h"
#include "tools/EventLog.h"

// Levels played one after another in one session of their own by the built-in player, the
// end panels moving on by themselves, on a fresh settings folder.
struct AutoplaySession {
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Five minutes of game time per level: far more than any shipped level takes.
    static constexpr long kFramesPerLevel = 60L * 300;

    // The event lines of each level played, from its level_loaded on, with frames counted
    // from there. How many levels the session has played is left out: that is what differs
    // by design. So is the request for the next level, made while the level's end panel shows.
    using LevelLines = std::vector<std::vector<nlohmann::json>>;

    // Plays `count` levels from level index `first`; `presented` as GameSession::Options has it.
    static LevelLines Play(const LevelLibrary& library, int first, int count,
                           bool presented = true) {
        TempDir data;
        LevelLines levels;
        long levelStart = 0;
        GameSession::Options options;
        options.dataDir = data.path();
        options.levels = &library;
        options.analytics = false;
        options.presented = presented;
        options.flow.autoAdvance = true;
        options.flow.forceLevel = true;
        options.flow.forceLevelIndex = first;
        options.watcher =
            EventLog::To({{}, [&](const std::string& text) {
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
        levels.resize(
            static_cast<std::size_t>(std::min<int>(count, static_cast<int>(levels.size()))));
        return levels;
    }
};
