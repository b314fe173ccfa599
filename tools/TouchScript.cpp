/*
 * Reads a script of one-finger touches, one event a line, into a list in file order. Parse passes
 * each line to ReadEvent, which checks the fields by themselves, and then to CheckOrder, which
 * checks the event against the ones before it. Both answer with a fault text, empty when all is
 * well. An event that passes is stored and becomes what the next line is checked against. Load
 * does the same for a file.
 */
#include "tools/TouchScript.h"

#include <cmath>

#include "engine/core/CharConv.h"
#include "engine/io/TextLines.h"

namespace {

using Words = engine::TextLines::Words;

// Reads one event line; returns the reason it is wrong, or an empty string.
std::string ReadEvent(const Words& words, TouchScript::Event& event) {
    if (words.size() != 5) {
        return "expected 5 fields (frame N or time S, then down, move or up, then X Y), found " +
               std::to_string(words.size());
    }
    if (words[0] == "frame") {
        event.clock = TouchScript::Clock::Frame;
        if (!engine::ParseNumber(words[1], event.frame) || event.frame < 1) {
            return "frame must be a whole number from 1 on, not " +
                   engine::TextLines::Quoted(words[1]);
        }
    } else if (words[0] == "time") {
        event.clock = TouchScript::Clock::Time;
        // NaN is not less than 0, so the range test alone would let it through.
        if (!engine::ParseNumber(words[1], event.time) || !std::isfinite(event.time) ||
            event.time < 0) {
            return "time must be seconds from 0 on, not " + engine::TextLines::Quoted(words[1]);
        }
    } else {
        return "unknown clock " + engine::TextLines::Quoted(words[0]) + " (expected frame or time)";
    }
    if (words[2] == "down") {
        event.action = TouchScript::Action::Down;
    } else if (words[2] == "move") {
        event.action = TouchScript::Action::Move;
    } else if (words[2] == "up") {
        event.action = TouchScript::Action::Up;
    } else {
        return "unknown action " + engine::TextLines::Quoted(words[2]) +
               " (expected down, move or up)";
    }
    for (int axis = 0; axis < 2; ++axis) {
        // The reference picks the field to fill, so x (word 3) and y (word 4) share one check.
        float& value = axis == 0 ? event.position.x : event.position.y;
        std::string_view word = words[3 + static_cast<std::size_t>(axis)];
        if (!engine::ParseNumber(word, value) || !std::isfinite(value)) {
            return std::string(axis == 0 ? "x" : "y") + " must be a number of pixels, not " +
                   engine::TextLines::Quoted(word);
        }
    }
    return {};
}

// Checks the event against the ones before it: clocks that go forward, one finger.
std::string CheckOrder(const TouchScript::Event& event,
                       const std::optional<TouchScript::Event>& lastFrame,
                       const std::optional<TouchScript::Event>& lastTime, bool fingerDown) {
    // Each clock is compared with its own last event, so the two may be mixed: frame 10, time 0.5,
    // frame 11 is accepted. An equal frame or time is refused, which leaves at most one event for
    // each frame number.
    if (event.clock == TouchScript::Clock::Frame && lastFrame && event.frame <= lastFrame->frame) {
        return "frame " + std::to_string(event.frame) + " does not come after frame " +
               std::to_string(lastFrame->frame) + " of line " + std::to_string(lastFrame->line);
    }
    if (event.clock == TouchScript::Clock::Time && lastTime && event.time <= lastTime->time) {
        return "the time does not come after the time of line " + std::to_string(lastTime->line);
    }
    if (event.action == TouchScript::Action::Down && fingerDown) {
        return "down while the finger is already down";
    }
    // A move or an up needs an earlier down that no up has ended.
    if (event.action != TouchScript::Action::Down && !fingerDown) {
        return std::string(event.action == TouchScript::Action::Move ? "move" : "up") +
               " with no finger down";
    }
    return {};
}

}  // namespace

std::optional<TouchScript> TouchScript::Parse(std::string_view text, const std::string& sourceName,
                                              std::string& error) {
    TouchScript script;
    std::optional<Event> lastFrame;
    std::optional<Event> lastTime;
    bool fingerDown = false;
    // The state is captured by reference and carries over from line to line, so the lines must
    // arrive in file order.
    auto readLine = [&](int lineNumber, const Words& words) {
        Event event;
        event.line = lineNumber;
        std::string fault = ReadEvent(words, event);
        if (fault.empty()) {
            fault = CheckOrder(event, lastFrame, lastTime, fingerDown);
        }
        if (fault.empty()) {
            // Down and move both leave the finger down. The last statement here overwrites the
            // remembered event of this event's clock and leaves the other clock's alone.
            fingerDown = event.action != Action::Up;
            script._events.push_back(event);
            (event.clock == Clock::Frame ? lastFrame : lastTime) = event;
        }
        return fault;
    };
    if (!engine::TextLines::Read(text, sourceName, readLine, error)) {
        return std::nullopt;
    }
    return script;
}

std::optional<TouchScript> TouchScript::Load(const std::string& path, std::string& error) {
    std::optional<std::string> text =
        engine::TextLines::LoadFile(path, "touch script", MaxFileBytes, error);
    // `error` was handed to LoadFile; the path also serves as the source name for Parse.
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text, path, error);
}
