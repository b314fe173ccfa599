/*
 * Looks names up in a table indexed by the enumerator's value, so the table must keep the enum's
 * order.
 */
#include "engine/platform/HapticKind.h"

#include <array>

namespace engine {

std::string_view HapticKindName(HapticKind kind) {
    static constexpr std::array<std::string_view, 10> names = {
        "Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
        "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    // A negative value turns into a huge index, so the single upper check catches it too.
    const auto index = static_cast<std::size_t>(kind);
    return index < names.size() ? names[index] : "Unknown";
}

}  // namespace engine
