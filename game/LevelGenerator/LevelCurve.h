#pragma once

#include <cstdint>

// Where a level stands in the set, and so what it asks of the player. The challenge rises with
// the level's number and pauses now and then: every fifth level is a breather, and every tenth
// stretch holds two special levels, a gauntlet of strong pieces with a big crowd to find and a
// bigger boss. The first two levels teach: friends and weak enemies, then the first enemy to go
// around.
class LevelCurve {
public:
    enum class Kind { FirstSteps, FirstDetour, Regular, Breather, Gauntlet, BigBoss };

    struct Plan {
        Kind kind = Kind::Regular;
        // 0 (the gentlest) to 1 (the hardest the set asks).
        float difficulty = 0.0f;
        int theme = 0;
        // The level a good run's piece is offered by the end, and so its shape: a change of
        // shape in every level, a Queen in the second half of the set, the King in the
        // gauntlets and the big-boss levels. Growing is the fun; the levels make room for it.
        int levelToReach = 1;
    };

    // The knobs of the curve; the defaults make the shipped set.
    struct Settings {
        int themes = 4;
        int breatherEvery = 5;
        // Within every ten levels, the gauntlet's and the big boss's places.
        int gauntletAt = 7;
        int bigBossAt = 9;
        // A breather drops the challenge by this much.
        float breatherEase = 0.3f;
    };

    LevelCurve(int levelCount, const Settings& settings)
        : _count(levelCount), _settings(settings) {}

    Plan PlanFor(int levelIndex) const;

private:
    Kind KindOf(int levelIndex) const;
    static int LevelToReach(Kind kind, float rise);

    int _count;
    Settings _settings;
};
