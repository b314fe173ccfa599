#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// Generates a level set and tunes it to the designed curve (`--generate-levels N --tune`):
// each round proves every level with the built-in player and a finger that never steers, and
// measures every level with the simulated people; then per level it lays the level out afresh
// where people lose it on the road more than the curve allows (the boss cannot help there),
// and otherwise moves the boss a level down where a tier wins less than its band, or up where
// one wins more, within what the proof allows: the built-in player keeps a margin over the
// boss, and the boss stands at least as strong as a run that never steers. It stops when a
// round changes nothing.
class LevelTuner {
public:
    struct Options {
        int count = 30;
        std::uint32_t seed = 1;
        int runs = 12;  // per level and tier, each round
        int rounds = 8;
        int jobs = 1;
    };

    // Writes the tuned set into `directory` as the generator does, and a line per round to
    // `log`. False with `error` when a file cannot be written or the set cannot be played.
    static bool Tune(const Options& options, const std::filesystem::path& directory, std::FILE* log,
                     std::string& error);
};
