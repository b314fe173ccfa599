#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// Opens one file of the level format (a level or the level list) within the format's limits:
// a regular file no larger than LevelLimits::kMaxFileBytes, JSON nested no deeper than
// LevelLimits::kMaxJsonDepth, holding an object.
class LevelFile {
public:
    // On failure `error` is one line, "<file name>: (file): <what is wrong>".
    static bool Read(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
};
