#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/Gameplay/PieceTypes.h"
#include "game/LevelFiles/LevelTheme.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackBuilderSettings.h"

// One authored level as read from its file. Things on the track are placed by distance along
// it and sideways offset from its centre line, so editing the track keeps them on it.
struct LevelData {
    // Samples per segment of the arc-length table the pieces and props are placed on, and
    // checked against.
    static constexpr int kPlacementResolution = 256;

    struct Placement {
        float distance = 0.0f;
        float x = 0.0f;
        int level = 1;
        // An enemy's shape when its file names one; otherwise the shape follows the level.
        std::optional<PieceTypes> type;
    };

    std::string file;
    std::string name;
    std::optional<Brevane::TrackBuilder::Track> track;
    Brevane::TrackBuilder::TrackBuilderSettings surface;
    std::vector<Placement> enemies;
    std::vector<Placement> friends;
    // The boss waits past the end of the track; 0: the level has none.
    int bossLevel = 0;
    // The boss's shape when the file names one; otherwise it follows the boss's level.
    std::optional<PieceTypes> bossType;
    LevelTheme theme;
};
