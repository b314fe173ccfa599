#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seeded generator: the same seed gives the same run. Ranges follow the usual game-engine
// convention: floats include both ends, ints exclude the maximum.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : _engine(seed) {}

    void Seed(std::uint32_t seed) { _engine.seed(seed); }
    float Value() { return Range(0.0f, 1.0f); }
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);

private:
    std::mt19937 _engine;
};

}  // namespace engine
