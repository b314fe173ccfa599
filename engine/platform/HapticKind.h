#pragma once

#include <string_view>

namespace engine {

// The single haptics a device can play; the values are stable so settings and logs can
// carry them.
enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

// The enumerator's own name ("LightImpact"); "Unknown" for a value outside the list.
std::string_view HapticKindName(HapticKind kind);

}  // namespace engine
