#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/LevelGenerator/LevelContents.h"
#include "game/LevelGenerator/LevelGenerator.h"

// Writes generated levels in the level file format the game reads, and the list that orders
// them. Keys come out in a fixed order and numbers in their shortest exact form, so the same
// levels always give the same bytes.
class LevelFileWriter {
public:
    // The level file's text.
    static std::string LevelText(const LevelContents& level);
    static std::string LevelText(const GeneratedLevel& level);
    // The colours of theme `index` (taken modulo ThemeCount()), as a level file holds them.
    static nlohmann::ordered_json Theme(int index);
    static int ThemeCount();
    // The props a generated level of `anchors` anchors gets: gate, arch, posts, tiles, flags.
    static nlohmann::ordered_json Props(int anchors);
    // levels.json naming `files` in order, with the first `teachingLevels` skippable.
    static std::string ListText(const std::vector<std::string>& files, int teachingLevels);

    // Writes `level` as the file of level `index` (from 0) of a set in `directory`.
    static bool WriteLevel(const GeneratedLevel& level, int index,
                           const std::filesystem::path& directory, std::string& error);
    // Generates `count` levels from `seed` into `directory` (made if missing): level_NN.json
    // and levels.json. False with `error` naming the file that could not be written.
    static bool GenerateSet(int count, std::uint32_t seed, const std::filesystem::path& directory,
                            std::string& error);
};
