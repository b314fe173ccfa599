#pragma once

#include <string>
#include <vector>

#include "game/LevelFiles/LevelData.h"

// What the road a level's builder makes means for the level: every friend and enemy stands on
// its deck, the finale's approach to the boss is on it, and the road does not run over
// itself. Each check reads one level, so a level editor can run them on the level in hand.
class LevelRoadCheck {
public:
    // One line per problem, "file: field: what", naming the piece; none when the level is
    // sound or has no track.
    static std::vector<std::string> Problems(const LevelData& level);
};
