#pragma once

#include <optional>
#include <string_view>

// The win rates the level set is designed to give each tier of simulated people, level by
// level: a welcome first, then a slow rise in challenge that pauses at every fifth level.
class DifficultyCurve {
public:
    struct Band {
        float low = 0.0f;
        float high = 1.0f;

        bool Holds(float winRate) const { return low <= winRate && winRate <= high; }
    };

    // The band of win rates for `tier` ("novice", "casual" or "skilled") on level
    // `levelNumber` (from 1); nothing for a tier the curve does not know.
    static std::optional<Band> For(std::string_view tier, int levelNumber);
    static bool IsBreather(int levelNumber) { return levelNumber % kBreatherEvery == 0; }

    // A breather's bands stand this much higher than its stretch's, for the tiers it can
    // still lift.
    static constexpr float kBreatherLift = 0.15f;
    static constexpr int kBreatherEvery = 5;
};
