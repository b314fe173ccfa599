/*
 * Works out what a level asks of the player from its zero-based index and the size of the set.
 * PlanFor settles the kind first, since a breather eases the difficulty and the special kinds fix
 * the level to reach. Plans do not depend on each other.
 */
#include "game/LevelGenerator/LevelCurve.h"

#include <algorithm>
#include <cmath>

#include "game/Gameplay/PieceTypes.h"

namespace {
int FirstLevelOf(PieceTypes shape) {
    return static_cast<int>(shape) * kLevelsPerPieceType + 1;
}
}  // namespace

LevelCurve::Kind LevelCurve::KindOf(int levelIndex) const {
    if (levelIndex == 0) {
        return Kind::FirstSteps;
    }
    if (levelIndex == 1) {
        return Kind::FirstDetour;
    }
    const int number = levelIndex + 1;
    // With the defaults, index 6 is number 7 and so a gauntlet. A number that several settings
    // claim goes to the first test that matches.
    if (number % 10 == _settings.gauntletAt % 10) {
        return Kind::Gauntlet;
    }
    if (number % 10 == _settings.bigBossAt % 10) {
        return Kind::BigBoss;
    }
    if (_settings.breatherEvery > 0 && number % _settings.breatherEvery == 0) {
        return Kind::Breather;
    }
    return Kind::Regular;
}

LevelCurve::Plan LevelCurve::PlanFor(int levelIndex) const {
    Plan plan;
    plan.kind = KindOf(levelIndex);
    const float rise =
        _count > 1 ? static_cast<float>(levelIndex) / static_cast<float>(_count - 1) : 0.0f;
    const float ease = plan.kind == Kind::Breather ? _settings.breatherEase : 0.0f;
    // An early breather would fall below 0: a rise of 0.1 less 0.3 is clamped to 0. The level to
    // reach still follows the uneased rise.
    plan.difficulty = std::clamp(rise - ease, 0.0f, 1.0f);
    plan.theme = _settings.themes > 0 ? levelIndex % _settings.themes : 0;
    plan.levelToReach = LevelToReach(plan.kind, rise);
    return plan;
}

int LevelCurve::LevelToReach(Kind kind, float rise) {
    if (kind == Kind::Gauntlet || kind == Kind::BigBoss) {
        return FirstLevelOf(PieceTypes::King);
    }
    if (rise >= 0.5f) {
        return FirstLevelOf(PieceTypes::Queen);
    }
    // From a Rook at the start to a Bishop by the middle of the set.
    const float towardBishop =
        static_cast<float>(FirstLevelOf(PieceTypes::Bishop) - FirstLevelOf(PieceTypes::Rook)) *
        rise * 2.0f;
    // At a rise of 0.25 the doubled rise is 0.5, halfway from Rook to Bishop.
    return FirstLevelOf(PieceTypes::Rook) + static_cast<int>(std::lround(towardBishop));
}
