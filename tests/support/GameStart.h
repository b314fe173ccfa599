#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/Content/GameSession.h"

inline std::filesystem::path ShippedLevels() {
    return std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";
}

// Starts the real game on the levels of `levelDir` (the shipped ones unless told) with its
// settings in `dataDir` and no analytics; false with the first problem in `failure` when the
// levels do not load.
inline bool StartGame(GameSession& session, const std::filesystem::path& dataDir,
                      std::string& failure,
                      const std::filesystem::path& levelDir = ShippedLevels()) {
    GameSession::Options options;
    options.dataDir = dataDir;
    options.levelDir = levelDir;
    options.analytics = false;
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        failure = problems.empty() ? "start failed" : problems.front();
        return false;
    }
    return true;
}
