#include "game/LevelGenerator/DifficultyCurve.h"

#include <algorithm>
#include <array>

namespace {

struct Stretch {
    int firstLevel;
    DifficultyCurve::Band novice;
    DifficultyCurve::Band casual;
    DifficultyCurve::Band skilled;
};

// A first level is a welcome, not a test; skilled players should win every level most of the
// time, and the late levels should be a coin toss for a casual player.
constexpr std::array<Stretch, 5> kStretches = {{
    {1, {0.95f, 1.0f}, {0.95f, 1.0f}, {0.95f, 1.0f}},
    {2, {0.60f, 1.0f}, {0.80f, 1.0f}, {0.90f, 1.0f}},
    {5, {0.35f, 0.90f}, {0.60f, 1.0f}, {0.80f, 1.0f}},
    {11, {0.15f, 0.70f}, {0.40f, 0.85f}, {0.70f, 1.0f}},
    {21, {0.0f, 0.45f}, {0.30f, 0.60f}, {0.70f, 1.0f}},
}};

const DifficultyCurve::Band* Column(const Stretch& stretch, std::string_view tier) {
    if (tier == "novice") {
        return &stretch.novice;
    }
    if (tier == "casual") {
        return &stretch.casual;
    }
    return tier == "skilled" ? &stretch.skilled : nullptr;
}

}  // namespace

std::optional<DifficultyCurve::Band> DifficultyCurve::For(std::string_view tier, int levelNumber) {
    const auto after = std::upper_bound(
        kStretches.begin(), kStretches.end(), levelNumber,
        [](int level, const Stretch& stretch) { return level < stretch.firstLevel; });
    const Stretch& stretch = after == kStretches.begin() ? kStretches.front() : *(after - 1);
    const Band* band = Column(stretch, tier);
    if (!band) {
        return std::nullopt;
    }
    Band result = *band;
    if (IsBreather(levelNumber)) {
        result.low = std::min(result.low + kBreatherLift, 1.0f);
        result.high = std::min(result.high + kBreatherLift, 1.0f);
    }
    return result;
}
