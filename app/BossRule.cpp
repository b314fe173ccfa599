#include "app/BossRule.h"

#include <algorithm>

#include "game/Gameplay/PieceTypes.h"
#include "game/LevelGenerator/DifficultyCurve.h"

namespace {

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

// The furthest shape the best of the people reached, or the built-in player where none did.
int BestShape(const BossRule::Measured& measured) {
    int best = measured.proof.autoplay.bestShape;
    for (const DifficultyTable::Row& row : measured.tiers) {
        best = std::max(best, row.bestShape);
    }
    return best;
}

// A level whose layout its boss cannot mend: the built-in player does not reach the boss, no
// one reaches the shape the level offers, people lose it on the road, or the proof leaves
// the boss no room. Once its fresh layouts are spent, the boss is tuned all the same.
bool LayoutFails(const BossRule::Level& level, const BossRule::Measured& measured,
                 const BossRule::Range& range) {
    const LevelProof::Row& proof = measured.proof;
    const bool builtInReachesBoss = proof.autoplay.ended && !proof.autoplay.lostOnRoad;
    const bool shapeReached =
        BestShape(measured) >= static_cast<int>(PieceTypeForLevel(level.levelToReach));
    const auto& rows = measured.tiers;
    return !builtInReachesBoss || !shapeReached ||
           std::any_of(rows.begin(), rows.end(), LostOnTheRoad) || range.lowest > range.highest;
}

// Where a tier wins less than its band, the boss comes down: at once to under what half of that
// tier's runs bring when it stands above that, else a level at a time.
int LoweredBoss(int boss, const BossRule::Measured& measured) {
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
int RaisedBoss(int boss, const BossRule::Measured& measured) {
    int raised = boss + 1;
    for (const DifficultyTable::Row& row : measured.tiers) {
        if (AboveBand(row) && row.reachedBoss) {
            raised = std::max(raised, static_cast<int>(row.medianStrength) - 1);
        }
    }
    return raised;
}

}  // namespace

// The boss levels the proof allows: under what the built-in player brings, and not under what
// a run that never steers brings, where that run must lose.
BossRule::Range BossRule::AllowedBosses(const LevelProof::Row& proof) {
    Range range;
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

BossRule::Decision BossRule::Decide(const Level& level, const Measured& measured) {
    const Decision proposed = Propose(level, measured);
    const bool unsafe = proposed.layOutAgain || proposed.boss > level.boss;
    return level.lastRound && unsafe ? Decision{false, level.boss} : proposed;
}

BossRule::Decision BossRule::Propose(const Level& level, const Measured& measured) {
    const auto& rows = measured.tiers;
    const int boss = level.boss;
    const Range range = AllowedBosses(measured.proof);
    if (LayoutFails(level, measured, range) && level.layout + 1 < kMostLayouts) {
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
        const int highest = std::min(range.highest, level.ceiling);
        const int raised = std::max(boss, std::min(RaisedBoss(boss, measured), highest));
        // A boss held where a tier still wins too often: the tiers bring alike here, and only
        // another layout may tell them apart.
        const bool stuck = raised == boss && level.layout + 1 < kMostLayouts;
        return {stuck, raised};
    }
    return {false, boss};
}
