#pragma once

#include <climits>
#include <vector>

#include "app/DifficultyTable.h"
#include "app/LevelProof.h"

// What the tuner does with one level after a round of proofs and measures: lay it out afresh
// where its boss cannot mend it, or move its boss toward the designed bands, within what the
// proof allows (the built-in player keeps a margin over the boss, and a run that never steers
// does not beat it).
class BossRule {
public:
    // The built-in player sees everything and steers perfectly; it keeps this much over the
    // boss, so a small change elsewhere does not tip a level it proves.
    static constexpr long kProofMargin = 2;
    // Fresh layouts tried for a level that people lose on the road, before its boss is all
    // that is left to move.
    static constexpr int kMostLayouts = 6;

    // One level as it is being tuned.
    struct Level {
        int boss = 1;
        int layout = 0;
        // The highest the boss may go: set when it came down from a level that asked too much.
        int ceiling = INT_MAX;
        // The level a good run's piece is offered by the end, whose shape someone must reach.
        int levelToReach = 1;
        // No round follows to measure a change: only a boss that comes down is safe then.
        bool lastRound = false;
    };
    // How it fared in a round: the proof's two runs, and a row per tier of people.
    struct Measured {
        LevelProof::Row proof;
        std::vector<DifficultyTable::Row> tiers;
    };
    struct Decision {
        bool layOutAgain = false;
        int boss = 0;
    };
    // The boss levels the proof allows.
    struct Range {
        int lowest = 1;
        int highest = 1;
    };

    static Decision Decide(const Level& level, const Measured& measured);
    static Range AllowedBosses(const LevelProof::Row& proof);

private:
    // What the round asks for, before the last round's caution.
    static Decision Propose(const Level& level, const Measured& measured);
};
