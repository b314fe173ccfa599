#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/platform/SettingsStore.h"

// What a played session needs to repeat itself exactly (`--record FILE`, `--replay FILE`): the
// seed, the level it was told to start at, the settings it started from, and every frame's real
// time step with the touches the game saw in it. Text, one record a line, like a touch script:
//
//     # comment; blank lines are skipped, and so is anything after a '#'
//     seed 7
//     level 3                              only when the run was started with --level 3
//     advance buttons                      the end panels wait for NEXT or RETRY (or: auto)
//     setting int "LevelIndex" 2           also `setting float KEY V`, `setting string KEY V`
//     screen 540 960                       the screen size from this frame on
//     frame 0.016666668                    a frame and its real time step in seconds
//     touch 0 began 270 300 0 0 0 1 270 300
//
// A touch line belongs to the frame line above it: finger id, phase (began, moved, stationary,
// ended, canceled), x y, delta x y, delta time, tap count, raw x y. Numbers are written with
// enough digits to read back bit for bit, so a replay sees the very floats the session saw.
// Keys and string values are quoted words: between double quotes, with every space, '#', quote,
// backslash, control byte and byte past ASCII written as \xHH, so any text reads back as it
// was; an unquoted word is taken as it stands (and an unquoted string value runs to the end of
// the line).
//
// A recording whose last line has no line break was cut short while it was written (a crash or
// a kill): that line, and the frame it belonged to when it was one of the frame's touches, are
// left out, and `cutShortAtLine` says where.
class SessionRecording {
public:
    // About three hours of frames; a longer file is refused rather than read.
    static constexpr std::size_t MaxFileBytes = 64u << 20;

    struct Frame {
        float seconds = 0.0f;
        int screenWidth = 0;
        int screenHeight = 0;
        std::vector<engine::Touch> touches;
    };

    std::uint32_t seed = 1;
    int level = 0;  // 0: the saved level
    // Whether the end panels move on by themselves or wait for their buttons.
    bool autoAdvance = true;
    std::vector<std::pair<std::string, engine::SettingsStore::Value>> settings;
    std::vector<Frame> frames;
    // The line that was cut short, from 1; 0: the recording is whole.
    int cutShortAtLine = 0;

    static std::optional<SessionRecording> Parse(std::string_view text,
                                                 const std::string& sourceName, std::string& error);
    static std::optional<SessionRecording> Load(const std::string& path, std::string& error);

    static const char* PhaseName(engine::TouchPhase phase);
    // `text` as one quoted word of a recording line.
    static std::string QuotedWord(std::string_view text);
};
