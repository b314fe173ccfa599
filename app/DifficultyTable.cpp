/*
 * Plays levels many times with each tier of simulated people and sums the runs up into one row per
 * level and tier. Measure loads the level set, spreads the runs over a worker pool, each writing
 * its own slot, and condenses the slots into rows with SumUp once the pool is done. Print and
 * WriteJson then report those rows, and Print also sets them against the designed curve. Every
 * run's seed is worked out from its level, tier and number, so it does not depend on which worker
 * plays it.
 */
#include "app/DifficultyTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>

#include "app/LevelProof.h"
#include "engine/core/WorkerPool.h"
#include "game/Gameplay/PieceTypes.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "game/LevelGenerator/DifficultyCurve.h"
#include "tools/PlayerTier.h"

namespace {

// The normal quantile that leaves 5% on each side.
constexpr float kNinetyPercentZ = 1.6449f;

// Each run its own seed, spread so that neighbouring runs share nothing.
std::uint32_t RunSeed(std::uint32_t seed, int level, int tier, int run) {
    // Each number gets its own bits: the run below bit 16, the tier from 16, the level from 20 and
    // the seed from 32. They stay apart as long as there are fewer than 65536 runs, 16 tiers and
    // 4096 levels.
    std::uint64_t x = (static_cast<std::uint64_t>(seed) << 32) ^
                      (static_cast<std::uint64_t>(level) << 20) ^
                      (static_cast<std::uint64_t>(tier) << 16) ^ static_cast<std::uint64_t>(run);
    // Every step from here to the last xor can be undone in 64 bits, so different inputs stay
    // different until the result is cut to 32. The multiplications are meant to wrap, which
    // unsigned numbers allow.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>(x ^ (x >> 31));
}

// The Wilson interval's centre and half width for `wins` of `runs`.
void Wilson(int wins, int runs, float& centre, float& halfWidth) {
    // Without runs there is no rate to speak of, and the divisions below would be by zero.
    if (runs <= 0) {
        centre = 0.0f;
        halfWidth = 0.0f;
        return;
    }
    const float n = static_cast<float>(runs);
    const float p = static_cast<float>(wins) / n;
    const float z2 = kNinetyPercentZ * kNinetyPercentZ;
    const float scale = 1.0f + z2 / n;
    // Pulls the rate toward one half, more so the fewer the runs. For 8 wins in 10, the centre is
    // about 0.74 and the half width about 0.20, so the interval runs from 0.54 to 0.93. For 10 in
    // 10 it still reaches down to about 0.79, where a plain error estimate would have no width at
    // all.
    centre = (p + z2 / (2.0f * n)) / scale;
    halfWidth = kNinetyPercentZ * std::sqrt(p * (1.0f - p) / n + z2 / (4.0f * n * n)) / scale;
}

// Reorders the caller's values. With an even count it gives the upper of the two middle ones: 3,
// 9, 5, 7 gives 7. An empty list gives 0, so callers need another sign to tell that from a real
// median.
long Median(std::vector<long>& values) {
    if (values.empty()) {
        return 0;
    }
    const std::size_t middle = values.size() / 2;
    // Puts just the middle element in its sorted place, which is cheaper than sorting them all.
    std::nth_element(values.begin(), values.begin() + static_cast<long>(middle), values.end());
    return values[middle];
}

DifficultyTable::Row SumUp(std::span<const LevelProof::Run> runs, int level, const PlayerTier& tier,
                           int bossLevel) {
    DifficultyTable::Row row;
    row.level = level;
    row.tier = tier.name;
    row.runs = static_cast<int>(runs.size());
    row.bossLevel = bossLevel;
    std::vector<long> strengths;
    for (const LevelProof::Run& run : runs) {
        row.wins += run.won ? 1 : 0;
        row.lostOnRoad += run.lostOnRoad ? 1 : 0;
        row.bestShape = std::max(row.bestShape, run.bestShape);
        row.membersLost += run.membersLost;
        row.membersLostOffScreen += run.membersLostOffScreen;
        row.lossesToHiddenEnemies += run.lossesToHiddenEnemies;
        row.longestHiddenBeforeLoss =
            std::max(row.longestHiddenBeforeLoss, run.longestHiddenBeforeLoss);
        // A strength at the boss exists just for runs that got there, won or lost. The others
        // still count in row.runs, and so in the win rate.
        if (run.ended && !run.lostOnRoad) {
            strengths.push_back(run.strength);
        }
    }
    // Tells a median of 0 from no median at all; Print and WriteJson look at this before they show
    // the strength.
    row.reachedBoss = !strengths.empty();
    row.medianStrength = Median(strengths);
    return row;
}

// Where the row stands against the designed curve.
const char* AgainstCurve(const DifficultyTable::Row& row) {
    const std::optional<DifficultyCurve::Band> band = DifficultyCurve::For(row.tier, row.level);
    if (!band) {
        return "-";
    }
    // Both edges belong to the band, so a rate exactly on one is "ok". Print counts the rows
    // inside the curve by this very word.
    return row.winRate() < band->low ? "low" : row.winRate() > band->high ? "high" : "ok";
}

// The rows where `count` is above 0, as " (level 3 novice 2, ...)"; nothing when there are none.
void PrintRowsWith(const std::vector<DifficultyTable::Row>& rows, int DifficultyTable::Row::*count,
                   std::FILE* out) {
    // Does two jobs: it opens the bracket before the first row printed and turns into a comma for
    // the later ones.
    const char* separator = " (";
    for (const DifficultyTable::Row& row : rows) {
        if (row.*count > 0) {
            std::fprintf(out, "%slevel %d %s %d", separator, row.level, row.tier.c_str(),
                         row.*count);
            separator = ", ";
        }
    }
    // A separator that begins with a comma means at least one row was printed and the bracket is
    // still open.
    std::fprintf(out, "%s", *separator == ',' ? ")" : "");
}

// No level's result may turn on what the player could not see: members knocked off where the
// picture does not show it, and losses to an enemy the picture kept hidden until too late to
// answer it, level by level.
void PrintUnseenLosses(const std::vector<DifficultyTable::Row>& rows, std::FILE* out) {
    int lost = 0, unseen = 0, toHidden = 0;
    float longestHidden = 0.0f;
    for (const DifficultyTable::Row& row : rows) {
        lost += row.membersLost;
        unseen += row.membersLostOffScreen;
        toHidden += row.lossesToHiddenEnemies;
        // The counts are added up, but this is a time, so the longest over all rows is kept.
        longestHidden = std::max(longestHidden, row.longestHiddenBeforeLoss);
    }
    std::fprintf(out, "Crowd members knocked off: %d, of them off the screen: %d", lost, unseen);
    PrintRowsWith(rows, &DifficultyTable::Row::membersLostOffScreen, out);
    std::fprintf(out, ".\nRoad losses to an enemy hidden for the whole reaction time: %d",
                 toHidden);
    PrintRowsWith(rows, &DifficultyTable::Row::lossesToHiddenEnemies, out);
    std::fprintf(out, "; the longest an enemy that struck had been hidden: %.2f s.\n",
                 static_cast<double>(longestHidden));
}

}  // namespace

// A row without runs has a rate of 0 instead of a division by zero.
float DifficultyTable::Row::winRate() const {
    return runs > 0 ? static_cast<float>(wins) / static_cast<float>(runs) : 0.0f;
}

float DifficultyTable::Row::lowestLikelyRate() const {
    float centre = 0.0f, halfWidth = 0.0f;
    Wilson(wins, runs, centre, halfWidth);
    // With no wins the centre and half width are equal, and rounding could put the difference just
    // under 0.
    return std::max(0.0f, centre - halfWidth);
}

float DifficultyTable::Row::highestLikelyRate() const {
    float centre = 0.0f, halfWidth = 0.0f;
    Wilson(wins, runs, centre, halfWidth);
    // The same at the other end: with every run won the sum is 1 but for rounding.
    return std::min(1.0f, centre + halfWidth);
}

// Adds to rows and problems without clearing them. The level in the options counts from 0, while
// the level in a row counts from 1. Returns false, with a problem noted and no row added, when the
// requested range holds no level.
bool DifficultyTable::Measure(const std::filesystem::path& levelDir, const Options& options,
                              std::vector<Row>& rows, std::vector<std::string>& problems) {
    LevelLibrary library;
    if (!library.Load(levelDir, problems)) {
        return false;
    }
    const int total = static_cast<int>(library.levels().size());
    const int first = options.firstLevel;
    // A negative count means all levels from the first on. Otherwise the count is cut to what the
    // set has: 30 levels asked for from index 4 of a set of 20 gives 16.
    const int count =
        options.levelCount < 0 ? total - first : std::min(options.levelCount, total - first);
    if (first >= total || count <= 0) {
        problems.push_back("no level to play from level " + std::to_string(first + 1) +
                           ": the set has " + std::to_string(total));
        return false;
    }
    const std::span<const PlayerTier> tiers = PlayerTier::People();
    const int tierCount = static_cast<int>(tiers.size());
    // At least one run, as this number is a divisor in the job arithmetic below.
    const int runs = std::max(options.runs, 1);
    // Job j plays level first + j / (tiers * runs), with tier (j / runs) % tiers; each writes
    // only its own run.
    std::vector<LevelProof::Run> played(static_cast<std::size_t>(count * tierCount * runs));
    // The slots are all made before the pool starts, so the vector does not move while jobs write,
    // and no lock is needed because no two jobs share a slot.
    engine::WorkerPool pool(options.jobs);
    pool.Run(played.size(), [&](std::size_t index) {
        const int job = static_cast<int>(index);
        // With 3 tiers, 10 runs and first at 0, job 47 plays level index 1 (47 / 30), tier 1 (4 %
        // 3) and run 7.
        const int level = first + job / (tierCount * runs);
        const int tier = (job / runs) % tierCount;
        // Uses the level's place in the whole set, so a level gets the same seeds whether the
        // measure starts at it or at an earlier one.
        const std::uint32_t seed = RunSeed(options.seed, level, tier, job % runs);
        played[index] =
            LevelProof::Play(library, level, &tiers[static_cast<std::size_t>(tier)], seed);
    });
    // Walks the slots in the same order the jobs were numbered, so the rows come out by level and
    // then by tier, whichever job finished first.
    for (int level = 0; level < count; ++level) {
        for (int tier = 0; tier < tierCount; ++tier) {
            // A view of the runs of one level and tier, without a copy. In the example above,
            // level index 1 and tier 1 cover slots 40 to 49, with job 47 among them.
            const std::span<const LevelProof::Run> its(
                played.data() + static_cast<std::size_t>((level * tierCount + tier) * runs),
                static_cast<std::size_t>(runs));
            rows.push_back(
                SumUp(its, first + level + 1, tiers[static_cast<std::size_t>(tier)],
                      library.levels()[static_cast<std::size_t>(first + level)].bossLevel));
        }
    }
    return true;
}

void DifficultyTable::Print(const std::vector<Row>& rows, std::FILE* out) {
    std::fprintf(out,
                 "| level | tier | wins | win rate (90%%) | designed | median strength | boss | "
                 "lost on road | best shape |\n"
                 "|---:|---|---:|---|---|---:|---:|---:|---|\n");
    for (const Row& row : rows) {
        // Without a designed band the row shows the full range, 0 to 100%, and AgainstCurve marks
        // it with a dash.
        const std::optional<DifficultyCurve::Band> band = DifficultyCurve::For(row.tier, row.level);
        const std::string strength = row.reachedBoss ? std::to_string(row.medianStrength) : "-";
        std::fprintf(out,
                     "| %d | %s | %d/%d | %3.0f%% (%.0f-%.0f%%) | %.0f-%.0f%% %s | %s | %d | "
                     "%.0f%% | %s |\n",
                     row.level, row.tier.c_str(), row.wins, row.runs, 100.0 * row.winRate(),
                     100.0 * row.lowestLikelyRate(), 100.0 * row.highestLikelyRate(),
                     band ? 100.0 * band->low : 0.0, band ? 100.0 * band->high : 100.0,
                     AgainstCurve(row), strength.c_str(), row.bossLevel,
                     100.0 * row.lostOnRoad / std::max(row.runs, 1), PieceTypeName(row.bestShape));
    }
    std::fprintf(out, "\n");
    int inBand = 0;
    for (const Row& row : rows) {
        // The string_view makes this compare the letters and not the addresses of two literals.
        inBand += std::string_view(AgainstCurve(row)) == "ok" ? 1 : 0;
    }
    // Totals go by the list of tiers and not by the rows, so a tier without rows is still printed,
    // with 0 of 0.
    for (const PlayerTier& tier : PlayerTier::People()) {
        int wins = 0, runs = 0;
        for (const Row& row : rows) {
            if (row.tier == tier.name) {
                wins += row.wins;
                runs += row.runs;
            }
        }
        std::fprintf(out, "%s: %d of %d runs won.\n", tier.name, wins, runs);
    }
    std::fprintf(out, "%d of %zu rows inside the designed curve.\n", inBand, rows.size());
    PrintUnseenLosses(rows, out);
}

bool DifficultyTable::WriteJson(const std::vector<Row>& rows, const std::string& path,
                                std::string& error) {
    nlohmann::json table = nlohmann::json::array();
    for (const Row& row : rows) {
        // Rates and shares are written from 0 to 1, not as percentages. The median strength is
        // null when no run reached the boss, so a reader cannot take the 0 for a measured value.
        table.push_back({{"level", row.level},
                         {"tier", row.tier},
                         {"runs", row.runs},
                         {"wins", row.wins},
                         {"winRate", row.winRate()},
                         {"lostOnRoad", static_cast<float>(row.lostOnRoad) /
                                            static_cast<float>(std::max(row.runs, 1))},
                         {"medianStrength",
                          row.reachedBoss ? nlohmann::json(row.medianStrength) : nlohmann::json()},
                         {"bossLevel", row.bossLevel},
                         {"bestShape", PieceTypeName(row.bestShape)}});
    }
    std::ofstream file(path);
    file << table.dump(2) << "\n";
    // One check covers both opening and writing: a stream that failed to open ignores the output
    // and still tests as failed here.
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
