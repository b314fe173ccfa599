#include "game/LevelGenerator/LevelCurve.h"

#include <algorithm>

LevelCurve::Kind LevelCurve::KindOf(int levelIndex) const {
    if (levelIndex == 0) {
        return Kind::FirstSteps;
    }
    if (levelIndex == 1) {
        return Kind::FirstDetour;
    }
    const int number = levelIndex + 1;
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
    plan.difficulty = std::clamp(rise - ease, 0.0f, 1.0f);
    plan.theme = _settings.themes > 0 ? levelIndex % _settings.themes : 0;
    return plan;
}
