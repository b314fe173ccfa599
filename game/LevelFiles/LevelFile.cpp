/*
 * Reads a file's text, parses it as JSON and checks that it holds an object, stopping at the first
 * step that fails.
 */
#include "game/LevelFiles/LevelFile.h"

#include "engine/io/JsonText.h"
#include "engine/io/TextFile.h"
#include "game/LevelFiles/FieldReader.h"
#include "game/LevelFiles/LevelLimits.h"

bool LevelFile::Read(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::string text;
    std::string what;
    if (!engine::TextFile::Read(file, LevelLimits::kMaxFileBytes, text, what) ||
        !engine::JsonText::Parse(text, LevelLimits::kMaxJsonDepth, out, what)) {
        // The reader and the parser both report through the same string, so one line serves either
        // failure.
        error = FieldReader::Shown(file) + ": (file): " + what;
        return false;
    }
    if (!out.is_object()) {
        error = FieldReader::Shown(file) + ": (file): must hold a JSON object";
        return false;
    }
    return true;
}
