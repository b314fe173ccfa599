#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/Gameplay/PieceTypes.h"
#include "game/LevelFiles/LevelData.h"
#include "game/TrackBuilder/Track.h"

// Everything a level file says, in the form the writer takes it: the generator fills one from
// what it made, the editor keeps one as the level being edited. The props and the theme stay
// JSON, as they are written, so a level read from a file writes them back as it found them.
struct LevelContents {
    std::string name;
    Brevane::TrackBuilder::Track track{engine::Vec3{}};
    nlohmann::ordered_json trackBuilder = nlohmann::ordered_json::object();
    nlohmann::ordered_json theme = nlohmann::ordered_json::object();
    std::vector<LevelData::Placement> friends;
    std::vector<LevelData::Placement> enemies;
    int bossLevel = 1;
    std::optional<PieceTypes> bossType;
};
