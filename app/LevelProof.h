#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Proves a level set playable and worth playing (`--prove-levels`): in every level the built-in
// player must win, and a run that holds the finger down but never steers must lose, so that no
// level wins itself. The first level, where a player learns to steer, is let off the second test.
class LevelLibrary;
struct PlayerTier;

namespace engine {
class WorkerPool;
}

class LevelProof {
public:
    struct Run {
        bool ended = false;
        bool won = false;
        float gameSeconds = 0.0f;  // from the level's load to its end, in game time
        long strength = 0;         // what the run brought to the boss
        bool lostOnRoad = false;   // beaten before it reached the boss
        int bestShape = 0;         // the furthest evolution stage the piece reached
        int membersLost = 0;       // crowd members knocked off on the road
        // Of those, the ones knocked off where the game's picture did not show it.
        int membersLostOffScreen = 0;
        // Road losses (the piece beaten, or a member knocked off) to an enemy that the
        // picture had not shown for the whole of the player's reaction time before it struck;
        // counted for the simulated people, who see only the screen.
        int lossesToHiddenEnemies = 0;
        // The longest any enemy that took something on the road had been out of the picture
        // when it struck.
        float longestHiddenBeforeLoss = 0.0f;
    };
    struct Row {
        int number = 0;  // from 1
        std::string file;
        int friends = 0;
        int enemies = 0;
        int bossLevel = 0;
        Run autoplay;
        Run unsteered;
        bool unsteeredMayWin = false;

        long margin() const { return autoplay.strength - bossLevel; }
        bool passed() const { return autoplay.won && (unsteeredMayWin || !unsteered.won); }
    };

    // Plays every level of `levelDir` both ways, each play a session of its own on one of the
    // pool's threads, and beside them the whole set in one session with the built-in player,
    // as a player meets it: `wonInOneSession` is how many it won in a row from the first.
    // False with `problems` when the set cannot load.
    static bool Prove(const std::filesystem::path& levelDir, engine::WorkerPool& pool,
                      std::vector<Row>& rows, int& wonInOneSession,
                      std::vector<std::string>& problems);
    // A markdown table, one row a level, and the lines that sum up: how many passed, how much
    // game time the proof played in `wallSeconds`, and how far the one session got.
    static void PrintTable(const std::vector<Row>& rows, int wonInOneSession, float wallSeconds,
                           std::FILE* out);

    // One run of level `levelIndex` in a session of its own: `tier` steers, or with none a
    // finger holds the screen and never steers. `seed` drives the session and the player, so
    // the same seed plays the same run. The levels are read once, before any child starts,
    // and each child plays from its copy of them.
    static Run Play(const LevelLibrary& levels, int levelIndex, const PlayerTier* tier,
                    std::uint32_t seed);

private:
    struct Outcome {
        Run autoplay;
        Run unsteered;
    };
    // The levels won in a row from the first in one session; it stops at the first loss.
    static int PlayInOneSession(const LevelLibrary& levels);
    // Every level both ways and the one-session run, all on the pool at once.
    static std::vector<Outcome> PlayAll(const LevelLibrary& levels, engine::WorkerPool& pool,
                                        int& wonInOneSession);
};
