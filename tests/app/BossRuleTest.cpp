/*
 * Checks how a boss's level is tuned from measured win rates. Tier and Measured build the
 * measurements of three player tiers and two proof runs, and BossRule::Decide turns them, with the
 * level's present state, into a new boss or a request for another layout. The cases cover the
 * limits on raising and lowering, a boss stuck at its ceiling, the last round and levels lost
 * before the boss.
 */
#include <gtest/gtest.h>

#include "app/BossRule.h"

namespace {

// Level 22, a late level: novices win 0-45% of it, casual players 30-60%, skilled 70-100%.
constexpr int kLevel = 22;
// With 20 runs a win is worth 5%, so the bands are 0 to 9 wins for novices, 6 to 12 for casual
// players and 14 to 20 for skilled ones.
constexpr int kRuns = 20;

// The row of one tier. `median` is the strength the tier typically brings, which the expected
// bosses below are set against; `lostOnRoad` counts runs that ended before the boss.
DifficultyTable::Row Tier(const char* name, int wins, long median, int lostOnRoad = 0) {
    DifficultyTable::Row row;
    row.level = kLevel;
    row.tier = name;
    row.runs = kRuns;
    row.wins = wins;
    row.lostOnRoad = lostOnRoad;
    row.reachedBoss = true;
    row.medianStrength = median;
    row.bestShape = 5;
    return row;
}

// The built-in player brings `builtIn`; the run that never steers reaches the boss with
// `unsteered` and loses.
BossRule::Measured Measured(long builtIn, long unsteered, DifficultyTable::Row novice,
                            DifficultyTable::Row casual, DifficultyTable::Row skilled) {
    BossRule::Measured measured;
    measured.proof.number = kLevel;
    measured.proof.autoplay = {true, true, 30.0f, builtIn, false, 5};
    measured.proof.unsteered = {true, false, 30.0f, unsteered, false, 0};
    measured.tiers = {novice, casual, skilled};
    return measured;
}

TEST(BossRule, MovesTheBossTowardTheBandsWithinWhatTheProofAllows) {
    struct Case {
        const char* what;
        int boss;
        // INT_MAX stands for a boss with no known ceiling.
        int ceiling;
        long builtIn;
        long unsteered;
        DifficultyTable::Row novice, casual, skilled;
        int expected;
    };
    // In the first case casual players win 16 of 20, or 80%, so the boss rises to 26 - 1 = 25. In
    // the second the skilled win 50%, so it falls to 22 - 1 = 21. The next three hit a limit
    // first: 30 - 2 = 28, the ceiling 23 and the unsteered run's 18. In the last the rates are
    // 20%, 45% and 80%, and nothing moves.
    const Case cases[] = {
        {"casual players win too often: up to just under their median", 20, INT_MAX, 32, 8,
         Tier("novice", 6, 20), Tier("casual", 16, 26), Tier("skilled", 19, 27), 25},
        {"skilled players win too seldom: down to under their median", 24, INT_MAX, 32, 8,
         Tier("novice", 2, 20), Tier("casual", 8, 22), Tier("skilled", 10, 22), 21},
        {"raised no further than two under what the built-in player brings", 20, INT_MAX, 30, 8,
         Tier("novice", 6, 20), Tier("casual", 18, 35), Tier("skilled", 20, 36), 28},
        {"raised no further than the level that once asked too much", 20, 23, 32, 8,
         Tier("novice", 6, 20), Tier("casual", 18, 28), Tier("skilled", 20, 29), 23},
        {"lowered no further than what a run that never steers brings", 24, INT_MAX, 32, 18,
         Tier("novice", 0, 12), Tier("casual", 2, 12), Tier("skilled", 4, 12), 18},
        {"inside every band: kept", 22, INT_MAX, 32, 8, Tier("novice", 4, 21),
         Tier("casual", 9, 23), Tier("skilled", 16, 25), 22},
    };
    for (const Case& c : cases) {
        const BossRule::Level level{c.boss, 0, c.ceiling, 1};
        const BossRule::Decision decision = BossRule::Decide(
            level, Measured(c.builtIn, c.unsteered, c.novice, c.casual, c.skilled));
        EXPECT_FALSE(decision.layOutAgain) << c.what;
        EXPECT_EQ(decision.boss, c.expected) << c.what;
    }
}

TEST(BossRule, LaysOutAgainALevelWhoseBossCanRiseNoFurtherWhileATierStillWinsTooOften) {
    // Casual players win 90% with the boss at its ceiling.
    const BossRule::Measured measured =
        Measured(32, 8, Tier("novice", 6, 20), Tier("casual", 18, 28), Tier("skilled", 20, 29));
    // Boss and ceiling are both 23, so only a new layout can make the level harder.
    EXPECT_TRUE(BossRule::Decide({23, 0, 23, 1}, measured).layOutAgain);
    // The second field counts layouts already used; one short of the limit, no further layout is
    // asked for and the boss stays.
    const BossRule::Decision last =
        BossRule::Decide({23, BossRule::kMostLayouts - 1, 23, 1}, measured);
    EXPECT_FALSE(last.layOutAgain);
    EXPECT_EQ(last.boss, 23);
}

TEST(BossRule, InTheLastRoundOnlyLowersABoss) {
    const BossRule::Measured tooEasy =
        Measured(32, 8, Tier("novice", 6, 20), Tier("casual", 16, 26), Tier("skilled", 19, 27));
    // The same measurements outside the last round do raise the boss, which shows that the flag
    // alone holds it at 20 below.
    EXPECT_EQ(BossRule::Decide({20, 0, INT_MAX, 1, false}, tooEasy).boss, 25);
    const BossRule::Decision last = BossRule::Decide({20, 0, INT_MAX, 1, true}, tooEasy);
    EXPECT_FALSE(last.layOutAgain);
    EXPECT_EQ(last.boss, 20) << "a raise nothing measures could tip the skilled players";
    const BossRule::Measured tooHard =
        Measured(32, 8, Tier("novice", 2, 20), Tier("casual", 8, 22), Tier("skilled", 10, 22));
    // Lowering still works in the last round: 24 goes to 22 - 1 = 21.
    EXPECT_EQ(BossRule::Decide({24, 0, INT_MAX, 1, true}, tooHard).boss, 21);
}

TEST(BossRule, LaysOutAgainALevelLostOnTheRoadUntilItsLayoutsAreSpent) {
    // Skilled players lose most of their runs before the boss: no boss can mend that.
    const BossRule::Measured measured = Measured(
        32, 8, Tier("novice", 2, 20, 15), Tier("casual", 6, 24, 12), Tier("skilled", 8, 26, 11));
    // Eleven of the skilled players' 20 runs end on the road, so a new layout comes before any
    // change of boss.
    const BossRule::Decision fresh = BossRule::Decide({20, 0, INT_MAX, 1}, measured);
    EXPECT_TRUE(fresh.layOutAgain);
    const BossRule::Decision last =
        BossRule::Decide({20, BossRule::kMostLayouts - 1, INT_MAX, 1}, measured);
    EXPECT_FALSE(last.layOutAgain) << "the last layout keeps its boss tuned all the same";
    // The skilled win 40%, under their band, but their median of 26 already lies above the boss of
    // 20. Going to just under it would be a raise, so the boss steps down by one instead.
    EXPECT_EQ(last.boss, 20 - 1) << "a level at a time where no tier below its band reached it";
}

}  // namespace
