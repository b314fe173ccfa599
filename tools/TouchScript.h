#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

// A scripted finger for headless runs (`--touch-script FILE`). One event per line:
//
//     # comment; blank lines are skipped, and so is anything after a '#'
//     frame 30 down 270 200     the finger lands at (270, 200) in the 30th frame (the first is 1)
//     frame 31 move 300 200     it slides there
//     time 0.75 up 300 200      it lifts in the first frame whose real time reaches 0.75 s
//
// `frame N` counts frames from 1; `time S` is real (unscaled) seconds since the start. Actions
// are `down`, `move` and `up`; X and Y are pixels, x to the right and y up from the bottom edge.
// There is one finger: it must be down before it moves or lifts, and up before it lands again.
// Frame numbers must increase from one `frame` line to the next, and times from one `time`
// line to the next. Events are played in file order, at most one per frame: an event that falls
// due in the same frame as the one before it is played in the frame after.
class TouchScript {
public:
    // A script longer than this (some 400,000 events) is refused rather than read.
    static constexpr std::size_t MaxFileBytes = 16u << 20;

    enum class Clock { Frame, Time };
    enum class Action { Down, Move, Up };

    struct Event {
        Clock clock = Clock::Frame;
        long frame = 0;     // with Clock::Frame
        float time = 0.0f;  // with Clock::Time
        Action action = Action::Down;
        engine::Vec2 position;
        int line = 0;
    };

    // The script in `text`; on a fault, nothing, with `error` set to "<source>:<line>: <why>".
    static std::optional<TouchScript> Parse(std::string_view text, const std::string& sourceName,
                                            std::string& error);
    // The script in the file at `path`, or nothing with `error` naming the file (and the line).
    // A folder, a device or a file over MaxFileBytes is refused.
    static std::optional<TouchScript> Load(const std::string& path, std::string& error);

    const std::vector<Event>& events() const { return _events; }

private:
    std::vector<Event> _events;
};
