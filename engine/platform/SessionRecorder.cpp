/*
 * Turns a running session into a line-based text file. Open writes the header once, then
 * OnFrameBegin appends a frame line and that frame's touches, all through the one `_file` handle
 * that the destructor closes. Open must have succeeded before the first frame, because the writing
 * methods use the handle without testing it.
 */
#include "engine/platform/SessionRecorder.h"

#include <filesystem>

#include "engine/scene/World.h"

namespace engine {

namespace {
// Nine significant digits give every float back exactly.
constexpr const char* kFloat = "%.9g";
}  // namespace

SessionRecorder::~SessionRecorder() {
    if (_file) {
        std::fclose(_file);
    }
}

bool SessionRecorder::Open(const std::string& path, const SessionRecording& header,
                           std::string& error) {
    std::error_code ignored;
    // A directory is refused before fopen runs; if the directory query itself fails it reads as
    // false, and fopen decides.
    if (std::filesystem::is_directory(path, ignored) || !(_file = std::fopen(path.c_str(), "w"))) {
        error = path + ": cannot write the session recording";
        return false;
    }
    std::fprintf(_file, "# gambit-run session: play it again with --replay %s\n", path.c_str());
    std::fprintf(_file, "seed %u\n", static_cast<unsigned>(header.seed));
    // Level 0 or below writes no level line at all.
    if (header.level > 0) {
        std::fprintf(_file, "level %d\n", header.level);
    }
    std::fprintf(_file, "advance %s\n", header.autoAdvance ? "auto" : "buttons");
    for (const auto& [key, value] : header.settings) {
        WriteSetting(key, value);
    }
    return true;
}

void SessionRecorder::WriteSetting(const std::string& key, const SettingsStore::Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        std::fprintf(_file, "setting int %s %d\n", key.c_str(), *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        std::fprintf(_file, "setting float %s ", key.c_str());
        std::fprintf(_file, kFloat, static_cast<double>(*real));
        std::fputc('\n', _file);
    } else {
        std::fprintf(_file, "setting string %s %s\n", key.c_str(),
                     std::get<std::string>(value).c_str());
    }
}

void SessionRecorder::OnFrameBegin(World& world) {
    const Input& input = world.input();
    // The remembered size starts at 0 by 0, so the first frame with a real size writes a screen
    // line ahead of its frame line; later ones appear just when either dimension changes.
    if (input.screenWidth() != _screenWidth || input.screenHeight() != _screenHeight) {
        _screenWidth = input.screenWidth();
        _screenHeight = input.screenHeight();
        std::fprintf(_file, "screen %d %d\n", _screenWidth, _screenHeight);
    }
    // Unscaled time keeps the recorded step independent of the game's time scale.
    std::fprintf(_file, "frame %.9g\n", static_cast<double>(world.time().unscaledDeltaTime()));
    // Touch lines carry no frame number: they belong to the frame line above them, so that line
    // has to go out first.
    for (const Touch& t : input.touches()) {
        std::fprintf(_file, "touch %d %s %.9g %.9g %.9g %.9g %.9g %d %.9g %.9g\n", t.fingerId,
                     SessionRecording::PhaseName(t.phase), static_cast<double>(t.position.x),
                     static_cast<double>(t.position.y), static_cast<double>(t.deltaPosition.x),
                     static_cast<double>(t.deltaPosition.y), static_cast<double>(t.deltaTime),
                     t.tapCount, static_cast<double>(t.rawPosition.x),
                     static_cast<double>(t.rawPosition.y));
    }
}

}  // namespace engine
