#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Composition/GameSession.h"

namespace bench {

// A game session over the given levels, started at `levelIndex`, with its own data folder
// (settings and analytics) that goes with it.
class BenchSession {
public:
    static constexpr float kClearOfTheEnds = 10.0f;
    static constexpr int kLanes = 5;
    static constexpr int kLevels = 9;

    BenchSession(const LevelLibrary& levels, int levelIndex) {
        _data = std::filesystem::temp_directory_path() /
                ("gambit-bench-session-" + std::to_string(levelIndex));
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        std::ofstream(_data / "settings.json")
            << "{\"LevelIndex\": " << levelIndex << ", \"LevelIndexPlayed\": " << levelIndex + 1
            << "}";
        GameSession::Options options;
        options.dataDir = _data;
        options.levels = &levels;
        options.analytics = false;
        std::vector<std::string> problems;
        started = session.Start(options, problems);
        error = problems.empty() ? "the game does not start" : problems.front();
    }
    ~BenchSession() { std::filesystem::remove_all(_data); }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    static LevelLibrary Shipped() {
        LevelLibrary library;
        std::vector<std::string> problems;
        library.Load(std::filesystem::path(GAMBIT_ASSET_DIR) / "levels", problems);
        return library;
    }

    // One level's friends and enemies replaced by `enemies` enemies spread along its road, so
    // that nothing but those changes the size of its crowd.
    static void ReplacePieces(LevelLibrary& library, int levelIndex, int enemies) {
        auto& level =
            const_cast<LevelData&>(library.levels()[static_cast<std::size_t>(levelIndex)]);
        level.friends.clear();
        level.enemies.clear();
        const float length = level.track->Length();
        for (int i = 0; i < enemies; ++i) {
            const float along = static_cast<float>(i) / static_cast<float>(enemies);
            level.enemies.push_back(
                {.distance = kClearOfTheEnds + along * (length - 2 * kClearOfTheEnds),
                 .x = static_cast<float>(i % kLanes) - kLanes / 2,
                 .level = 1 + i % kLevels,
                 .type = std::nullopt});
        }
    }

    // Friends of level 1 joining the crowd where the player stands, as if it picked them up.
    GameSession session;
    bool started = false;
    std::string error;

private:
    std::filesystem::path _data;
};

}  // namespace bench
