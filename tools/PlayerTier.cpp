/*
 * Holds the fixed table of simulated people and the built-in player, whose limits all stay at
 * zero.
 */
#include "tools/PlayerTier.h"

#include <algorithm>
#include <array>

namespace {

// Why these numbers: docs/levels.md, "Simulated players".
constexpr std::array<PlayerTier, 3> kPeople = {{
    {"novice", 0.45f, 0.60f, 0.45f, 0.25f, 6.0f, 0.8f},
    {"casual", 0.30f, 0.65f, 0.25f, 0.10f, 3.0f, 0.5f},
    {"skilled", 0.18f, 0.70f, 0.10f, 0.03f, 1.0f, 0.3f},
}};

}  // namespace

const PlayerTier PlayerTier::kBuiltIn{"built-in"};

std::span<const PlayerTier> PlayerTier::People() {
    return kPeople;
}

// The match is exact and covers only the people, so "built-in" gives nullptr. The pointer leads
// into the static table and stays valid.
const PlayerTier* PlayerTier::Find(std::string_view name) {
    const auto found = std::find_if(kPeople.begin(), kPeople.end(),
                                    [&](const PlayerTier& tier) { return tier.name == name; });
    return found == kPeople.end() ? nullptr : &*found;
}
