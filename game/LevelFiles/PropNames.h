#pragma once

#include <array>
#include <string_view>

// The props a level file may place around its track, by the names the file uses for them. The
// catalogue that builds them keeps this order.
struct PropNames {
    static constexpr std::array<std::string_view, 6> kAll{"startGate", "finishArch", "posts",
                                                          "flags",     "boardTiles", "roadEdge"};
};
