/*
 * Turns raw 32-bit draws of the seeded engine into bounded floats and ints, so the order of calls
 * decides which value each caller gets.
 */
#include "engine/core/Random.h"

namespace engine {

float Random::Range(float minInclusive, float maxInclusive) {
    // 24 random bits map exactly onto floats in [0, 1].
    constexpr float kSteps = 16777215.0f;
    float unit = static_cast<float>(_engine() >> 8) / kSteps;
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, leaving the sequence where it was.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(_engine() % span);
}

}  // namespace engine
