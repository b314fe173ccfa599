#pragma once

#include <optional>
#include <string>

#include "game/TrackBuilder/Track.h"

// One authored level as read from its file.
struct LevelData {
    std::string file;
    std::string name;
    std::optional<Brevane::TrackBuilder::Track> track;
};
