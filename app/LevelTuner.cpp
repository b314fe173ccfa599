#include "app/LevelTuner.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "app/DifficultyTable.h"
#include "app/LevelProof.h"
#include "engine/core/WorkerPool.h"
#include "game/Gameplay/PieceTypes.h"
#include "game/LevelGenerator/DifficultyCurve.h"
#include "game/LevelGenerator/LevelFileWriter.h"
#include "game/LevelGenerator/LevelGenerator.h"

namespace {

// The built-in player sees everything and steers perfectly; it keeps this much over the boss,
// so a small change elsewhere does not tip a level it proves.
constexpr long kProofMargin = 2;
// Fresh layouts tried for a level that people lose on the road, before its boss is all that
// is left to move.
constexpr int kMostLayouts = 6;

// One level as it is being tuned.
struct Tuned {
    GeneratedLevel level;
    int layout = 0;
    // The highest the boss may go: set when a raise proved one too many.
    int ceiling = INT_MAX;
};

// How one level fared in a round: the proof's two runs, and a row per tier.
struct Measured {
    LevelProof::Row proof;
    std::vector<DifficultyTable::Row> tiers;
};

bool BelowBand(const DifficultyTable::Row& row) {
    const auto band = DifficultyCurve::For(row.tier, row.level);
    return band && row.winRate() < band->low;
}

bool AboveBand(const DifficultyTable::Row& row) {
    const auto band = DifficultyCurve::For(row.tier, row.level);
    return band && row.winRate() > band->high;
}

// Below its band with most of the runs lost before the boss.
bool LostOnTheRoad(const DifficultyTable::Row& row) {
    return BelowBand(row) && 2 * row.lostOnRoad >= row.runs - row.wins;
}

// The boss levels the proof allows: under what the built-in player brings, and not under what
// a run that never steers brings, where that run must lose.
struct BossRange {
    int lowest = 1;
    int highest = 1;
};

BossRange AllowedBosses(const LevelProof::Row& proof) {
    BossRange range;
    range.highest = static_cast<int>(proof.autoplay.strength - kProofMargin);
    const bool unsteeredReachesBoss = proof.unsteered.ended && !proof.unsteered.lostOnRoad;
    if (unsteeredReachesBoss && proof.unsteeredMayWin) {
        // A welcome: the first level is won even without steering.
        range.highest = std::min(range.highest, static_cast<int>(proof.unsteered.strength) - 1);
    } else if (unsteeredReachesBoss) {
        range.lowest = static_cast<int>(proof.unsteered.strength);
    }
    range.lowest = std::max(range.lowest, 1);
    return range;
}

// What to do with one level after a round: lay it out again, or set its boss.
struct Decision {
    bool layOutAgain = false;
    int boss = 0;
};

// The furthest shape the best of the people reached, or the built-in player where none did.
int BestShape(const Measured& measured) {
    int best = measured.proof.autoplay.bestShape;
    for (const DifficultyTable::Row& row : measured.tiers) {
        best = std::max(best, row.bestShape);
    }
    return best;
}

// A level whose layout its boss cannot mend: the built-in player does not reach the boss, no
// one reaches the shape the level offers, people lose it on the road, or the proof leaves
// the boss no room. Once its fresh layouts are spent, the boss is tuned all the same.
bool LayoutFails(const GeneratedLevel& level, const Measured& measured, const BossRange& range) {
    const LevelProof::Row& proof = measured.proof;
    const bool builtInReachesBoss = proof.autoplay.ended && !proof.autoplay.lostOnRoad;
    const bool shapeReached =
        BestShape(measured) >= static_cast<int>(PieceTypeForLevel(level.plan.levelToReach));
    const auto& rows = measured.tiers;
    return !builtInReachesBoss || !shapeReached ||
           std::any_of(rows.begin(), rows.end(), LostOnTheRoad) || range.lowest > range.highest;
}

// Where a tier wins less than its band, the boss comes down: at once to under what half of that
// tier's runs bring when it stands above that, else a level at a time.
int LoweredBoss(int boss, const Measured& measured) {
    int lowered = boss - 1;
    for (const DifficultyTable::Row& row : measured.tiers) {
        if (BelowBand(row) && row.reachedBoss) {
            lowered = std::min(lowered, static_cast<int>(row.medianStrength) - 1);
        }
    }
    return lowered;
}

// Where a tier wins more than its band, the boss goes up: at once to just under what half of
// that tier's runs bring, else a level at a time.
int RaisedBoss(int boss, const Measured& measured) {
    int raised = boss + 1;
    for (const DifficultyTable::Row& row : measured.tiers) {
        if (AboveBand(row) && row.reachedBoss) {
            raised = std::max(raised, static_cast<int>(row.medianStrength) - 1);
        }
    }
    return raised;
}

Decision Decide(const Tuned& tuned, const Measured& measured) {
    const auto& rows = measured.tiers;
    const int boss = tuned.level.bossLevel;
    const BossRange range = AllowedBosses(measured.proof);
    if (LayoutFails(tuned.level, measured, range) && tuned.layout + 1 < kMostLayouts) {
        return {true, boss};
    }
    if (range.lowest > range.highest) {
        return {false, boss};
    }
    if (boss > range.highest || boss < range.lowest) {
        return {false, std::clamp(boss, range.lowest, range.highest)};
    }
    if (std::any_of(rows.begin(), rows.end(), BelowBand)) {
        return {false, std::max(LoweredBoss(boss, measured), range.lowest)};
    }
    if (std::any_of(rows.begin(), rows.end(), AboveBand)) {
        const int highest = std::min(range.highest, tuned.ceiling);
        return {false, std::max(boss, std::min(RaisedBoss(boss, measured), highest))};
    }
    return {false, boss};
}

// Carries out `decision`; what changed, or nothing.
const char* Apply(const Decision& decision, Tuned& tuned, LevelGenerator& generator, int index) {
    if (decision.layOutAgain) {
        tuned.level = generator.Generate(index, ++tuned.layout);
        tuned.ceiling = INT_MAX;
        return "laid out again";
    }
    const int boss = tuned.level.bossLevel;
    if (decision.boss == boss) {
        return nullptr;
    }
    if (decision.boss < boss) {
        // Coming down: the level it was at asked too much, and is not tried again.
        tuned.ceiling = boss - 1;
    }
    tuned.level.bossLevel = decision.boss;
    return decision.boss < boss ? "boss down" : "boss up";
}

bool Measure(const std::filesystem::path& directory, const LevelTuner::Options& options,
             std::vector<Measured>& measured, std::string& error) {
    std::vector<std::string> problems;
    std::vector<LevelProof::Row> proofs;
    int wonInOneSession = 0;
    DifficultyTable::Options table;
    table.runs = options.runs;
    table.seed = options.seed;
    table.jobs = options.jobs;
    std::vector<DifficultyTable::Row> rows;
    engine::WorkerPool pool(options.jobs);
    if (!LevelProof::Prove(directory, pool, proofs, wonInOneSession, problems) ||
        !DifficultyTable::Measure(directory, table, rows, problems)) {
        error = problems.empty() ? "the levels could not be played" : problems.front();
        return false;
    }
    measured.assign(proofs.size(), {});
    for (std::size_t i = 0; i < proofs.size(); ++i) {
        measured[i].proof = proofs[i];
    }
    for (const DifficultyTable::Row& row : rows) {
        measured[static_cast<std::size_t>(row.level - 1)].tiers.push_back(row);
    }
    return true;
}

}  // namespace

bool LevelTuner::Tune(const Options& options, const std::filesystem::path& directory,
                      std::FILE* log, std::string& error) {
    if (!LevelFileWriter::GenerateSet(options.count, options.seed, directory, error)) {
        return false;
    }
    LevelGenerator generator(options.seed, options.count);
    std::vector<Tuned> levels(static_cast<std::size_t>(options.count));
    for (int i = 0; i < options.count; ++i) {
        levels[static_cast<std::size_t>(i)].level = generator.Generate(i);
    }
    for (int round = 1; round <= options.rounds; ++round) {
        std::vector<Measured> measured;
        if (!Measure(directory, options, measured, error)) {
            return false;
        }
        int changed = 0;
        std::fprintf(log, "round %d:", round);
        for (int i = 0; i < options.count; ++i) {
            Tuned& tuned = levels[static_cast<std::size_t>(i)];
            const char* change =
                Apply(Decide(tuned, measured[static_cast<std::size_t>(i)]), tuned, generator, i);
            if (!change) {
                continue;
            }
            ++changed;
            std::fprintf(log, " %d %s (%d);", i + 1, change, tuned.level.bossLevel);
            if (!LevelFileWriter::WriteLevel(tuned.level, i, directory, error)) {
                return false;
            }
        }
        std::fprintf(log, "%s\n", changed == 0 ? " every level kept" : "");
        if (changed == 0) {
            break;
        }
    }
    return true;
}
