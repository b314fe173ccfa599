#pragma once

#include <cstdint>

namespace engine {

// A set of physics layers 0 to 31, one bit each.
struct LayerMask {
    std::uint32_t value = 0;

    static constexpr LayerMask Of(int layer) { return {1u << (layer & 31)}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
