#include "tools/SessionRecorder.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/PrintableText.h"
#include "engine/scene/World.h"

namespace {
// The longest line the recorder makes: a touch with ten numbers.
constexpr std::size_t kLongestLine = 512;
}  // namespace

bool SessionRecorder::Open(const std::string& path, const SessionRecording& header,
                           std::string& error) {
    if (!_file.Open(path, error)) {
        return false;
    }
    // A name with a line break in it must not start a line of its own.
    _pending = "# gambit-run session: play it again with --replay " +
               engine::PrintableText::Escaped(path) + "\n";
    AddLine("seed %u\n", static_cast<unsigned>(header.seed));
    if (header.level > 0) {
        AddLine("level %d\n", header.level);
    }
    AddLine("advance %s\n", header.autoAdvance ? "auto" : "buttons");
    for (const auto& [key, value] : header.settings) {
        AddSetting(key, value);
    }
    WritePending();
    return true;
}

// Keys and strings are written as quoted words, so that spaces, a '#', an empty text or a line
// break inside them read back as they were.
void SessionRecorder::AddSetting(const std::string& key,
                                 const engine::SettingsStore::Value& value) {
    std::string number;
    const char* type = "string";
    if (const int* whole = std::get_if<int>(&value)) {
        type = "int";
        number = std::to_string(*whole);
    } else if (const float* real = std::get_if<float>(&value)) {
        type = "float";
        // Nine significant digits give every float back exactly.
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*real));
        number = text;
    }
    const std::string shown =
        number.empty() ? SessionRecording::QuotedWord(std::get<std::string>(value)) : number;
    _pending += std::string("setting ") + type + " " + SessionRecording::QuotedWord(key) + " " +
                shown + "\n";
}

void SessionRecorder::AddLine(const char* format, ...) {
    char line[kLongestLine];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length > 0) {
        _pending.append(line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
    }
}

void SessionRecorder::WritePending() {
    _file.Write(_pending);
    _file.Flush();
    _pending.clear();
}

void SessionRecorder::OnFrameBegin(engine::World& world) {
    const engine::Input& input = world.input();
    if (input.screenWidth() != _screenWidth || input.screenHeight() != _screenHeight) {
        _screenWidth = input.screenWidth();
        _screenHeight = input.screenHeight();
        AddLine("screen %d %d\n", _screenWidth, _screenHeight);
    }
    AddLine("frame %.9g\n", static_cast<double>(world.time().unscaledDeltaTime()));
    for (const engine::Touch& t : input.touches()) {
        AddLine("touch %d %s %.9g %.9g %.9g %.9g %.9g %d %.9g %.9g\n", t.fingerId,
                SessionRecording::PhaseName(t.phase), static_cast<double>(t.position.x),
                static_cast<double>(t.position.y), static_cast<double>(t.deltaPosition.x),
                static_cast<double>(t.deltaPosition.y), static_cast<double>(t.deltaTime),
                t.tapCount, static_cast<double>(t.rawPosition.x),
                static_cast<double>(t.rawPosition.y));
    }
    WritePending();
}
