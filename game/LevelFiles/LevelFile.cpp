#include "game/LevelFiles/LevelFile.h"

#include "engine/io/JsonText.h"
#include "engine/io/TextFile.h"
#include "game/LevelFiles/LevelLimits.h"

namespace {

// A path that ends in a separator has no file name of its own; it is shown whole.
std::string Shown(const std::filesystem::path& file) {
    return file.filename().empty() ? file.string() : file.filename().string();
}

}  // namespace

bool LevelFile::Read(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::string text;
    std::string what;
    if (!engine::TextFile::Read(file, LevelLimits::kMaxFileBytes, text, what) ||
        !engine::JsonText::Parse(text, LevelLimits::kMaxJsonDepth, out, what)) {
        error = Shown(file) + ": (file): " + what;
        return false;
    }
    if (!out.is_object()) {
        error = Shown(file) + ": (file): must hold a JSON object";
        return false;
    }
    return true;
}
