/*
 * Generates a level set and then adjusts it in rounds until the measurements ask for no more
 * changes or the rounds run out. Each round plays the files in the directory, both as a proof and
 * with the simulated people, and BossRule decides per level whether to keep it, move its boss or
 * lay it out again. The levels in memory and the files must stay in step, since decisions are made
 * on the former and measurements on the latter.
 */
#include "app/LevelTuner.h"

#include <climits>
#include <vector>

#include "app/BossRule.h"
#include "app/DifficultyTable.h"
#include "app/LevelProof.h"
#include "engine/core/WorkerPool.h"
#include "game/LevelGenerator/LevelFileWriter.h"
#include "game/LevelGenerator/LevelGenerator.h"

namespace {

// One level as it is being tuned.
struct Tuned {
    GeneratedLevel level;
    int layout = 0;
    // The highest the boss may go: set when a raise proved one too many.
    int ceiling = INT_MAX;
};

BossRule::Decision Decide(const Tuned& tuned, const BossRule::Measured& measured, bool lastRound) {
    const BossRule::Level level{tuned.level.bossLevel, tuned.layout, tuned.ceiling,
                                tuned.level.plan.levelToReach, lastRound};
    return BossRule::Decide(level, measured);
}

// Carries out `decision`; what changed, or nothing.
const char* Apply(const BossRule::Decision& decision, Tuned& tuned, LevelGenerator& generator,
                  int index) {
    if (decision.layOutAgain) {
        // The count goes up before the call, so each new layout of a level gets a number not used
        // for it before. The ceiling was learned on the old layout and is lifted with it.
        tuned.level = generator.Generate(index, ++tuned.layout);
        tuned.ceiling = INT_MAX;
        return "laid out again";
    }
    // For a boss at 12 brought down to 10, the ceiling becomes 11; going up leaves the ceiling as
    // it was.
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
             std::vector<BossRule::Measured>& measured, std::string& error) {
    std::vector<std::string> problems;
    std::vector<LevelProof::Row> proofs;
    int wonInOneSession = 0;
    DifficultyTable::Options table;
    table.runs = options.runs;
    table.seed = options.seed;
    table.jobs = options.jobs;
    std::vector<DifficultyTable::Row> rows;
    engine::WorkerPool pool(options.jobs);
    // The proof comes first, and when it fails the people are not played at all.
    if (!LevelProof::Prove(directory, pool, proofs, wonInOneSession, problems) ||
        !DifficultyTable::Measure(directory, table, rows, problems)) {
        error = problems.empty() ? "the levels could not be played" : problems.front();
        return false;
    }
    measured.assign(proofs.size(), {});
    for (std::size_t i = 0; i < proofs.size(); ++i) {
        measured[i].proof = proofs[i];
    }
    // Levels count from 1 here and from 0 in `measured`: each tier's row for level 3 lands in
    // measured[2].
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
    // Takes the same seed and count as the set just written, so that the levels held here stand
    // for those files.
    LevelGenerator generator(options.seed, options.count);
    std::vector<Tuned> levels(static_cast<std::size_t>(options.count));
    for (int i = 0; i < options.count; ++i) {
        levels[static_cast<std::size_t>(i)].level = generator.Generate(i);
    }
    for (int round = 1; round <= options.rounds; ++round) {
        std::vector<BossRule::Measured> measured;
        if (!Measure(directory, options, measured, error)) {
            return false;
        }
        int changed = 0;
        std::fprintf(log, "round %d:", round);
        for (int i = 0; i < options.count; ++i) {
            Tuned& tuned = levels[static_cast<std::size_t>(i)];
            // The last round is announced to the rule because what it changes is written out but
            // not measured again.
            const char* change =
                Apply(Decide(tuned, measured[static_cast<std::size_t>(i)], round == options.rounds),
                      tuned, generator, i);
            if (!change) {
                continue;
            }
            ++changed;
            std::fprintf(log, " %d %s (%d);", i + 1, change, tuned.level.bossLevel);
            // Written at once, because the next round measures the files and not the levels in
            // memory.
            if (!LevelFileWriter::WriteLevel(tuned.level, i, directory, error)) {
                return false;
            }
        }
        std::fprintf(log, "%s\n", changed == 0 ? " every level kept" : "");
        // Another round would play the same files with the same seed.
        if (changed == 0) {
            break;
        }
    }
    return true;
}
