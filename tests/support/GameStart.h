#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/Composition/GameSession.h"

// Starts the real game on the shipped levels with its settings in `dataDir` and no analytics;
// false with the first problem in `failure` when the levels do not load.
inline bool StartGame(GameSession& session, const std::filesystem::path& dataDir,
                      std::string& failure) {
    GameSession::Options options;
    options.dataDir = dataDir;
    options.levelDir = std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";
    options.analytics = false;
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        failure = problems.empty() ? "start failed" : problems.front();
        return false;
    }
    return true;
}
