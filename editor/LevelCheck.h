#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/LevelFiles/LevelData.h"

// Checks a level file's text exactly as the game will read it: the text is put alone in a level
// set of its own and loaded, so every rule of the loader applies and its messages are the ones
// shown; then the level is held to its built road as --validate-levels holds it.
class LevelCheck {
public:
    // The loader's problems, or else the road's, one line each; empty when the level is sound.
    // `fileName` is the plain name the messages give the file.
    static std::vector<std::string> Problems(const std::string& fileName, const std::string& text);
    // Writes the text into `folder` as a set of this one level: the level file and the list
    // naming it. False when either cannot be written.
    static bool WriteAlone(const std::filesystem::path& folder, const std::string& fileName,
                           const std::string& text);
    // Reads the text into `level` as the game's loader would, without the road's checks; false
    // with `problems` when it does not load.
    static bool Load(const std::string& fileName, const std::string& text, LevelData& level,
                     std::vector<std::string>& problems);
};
