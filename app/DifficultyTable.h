#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// How hard each level is for people (`--difficulty`): every level played many times by each
// tier of simulated people, each run from a seed of its own, and summed up per level and tier.
class DifficultyTable {
public:
    struct Row {
        int level = 0;  // from 1
        std::string tier;
        int runs = 0;
        int wins = 0;
        int lostOnRoad = 0;
        long medianStrength = 0;  // of the runs that reached the boss; 0 when none did
        bool reachedBoss = false;
        int bossLevel = 0;
        int bestShape = 0;  // the furthest evolution stage any run reached
        // Crowd members knocked off in all the runs, and those of them the picture did not show.
        int membersLost = 0;
        int membersLostOffScreen = 0;
        // Road losses to an enemy the picture had hidden for the whole reaction time before it
        // struck, and the longest any enemy that took something had been hidden then.
        int lossesToHiddenEnemies = 0;
        float longestHiddenBeforeLoss = 0.0f;

        float winRate() const;
        // The 90% Wilson interval around the win rate: with few runs the rate alone says little.
        float lowestLikelyRate() const;
        float highestLikelyRate() const;
    };
    struct Options {
        int firstLevel = 0;   // index
        int levelCount = -1;  // -1: to the last level
        int runs = 10;        // per level and tier
        std::uint32_t seed = 1;
        int jobs = 1;  // runs played side by side
    };

    // False with `problems` when the set cannot load or the range holds no level.
    static bool Measure(const std::filesystem::path& levelDir, const Options& options,
                        std::vector<Row>& rows, std::vector<std::string>& problems);
    // A markdown table, one row a level and tier, with each rate set against the designed
    // curve, and a line per tier with its wins in all.
    static void Print(const std::vector<Row>& rows, std::FILE* out);
    static bool WriteJson(const std::vector<Row>& rows, const std::string& path,
                          std::string& error);
};
