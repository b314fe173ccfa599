#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/LevelFiles/LevelData.h"

class FieldReader;

// The level list file ("levels.json": the order of the level files and the skippable
// indexes) and the level files it names, read from one folder.
//
// levels.json: {"levels": ["level_01.json", ...], "skippable": [0, 1]}
// a level file: {"name": "Level 1", ...}
//
// Everything read is held to the bounds of LevelLimits.
class LevelLibrary {
public:
    static constexpr const char* ListFileName = "levels.json";

    // Reads everything; on bad data returns false and `problems` holds one line per problem,
    // each naming the file and the field.
    bool Load(const std::filesystem::path& directory, std::vector<std::string>& problems);

    const std::vector<LevelData>& levels() const { return _levels; }
    const std::vector<int>& skippable() const { return _skippable; }

private:
    void CheckSetSize(FieldReader& reader) const;
    void ReadSkippable(FieldReader& reader, const nlohmann::json& list, int count);

    std::vector<LevelData> _levels;
    std::vector<int> _skippable;
};
