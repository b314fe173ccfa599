/*
 * Checks touch scripts from text to finger. The first tests parse or load scripts and look at the
 * events, or at the message that names the file and line of a fault. The later ones pass a parsed
 * script to a TouchScriptPlayer in a bare World, step it at 60 frames a second, and compare the
 * touch the input holds after each frame with a table. Play gathers those frames and ExpectFrames
 * compares them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "tools/TouchScript.h"
#include "tools/TouchScriptPlayer.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

TEST(TouchScript, ReadsFramesTimesAndCommentsIntoEvents) {
    std::string error;
    auto script = TouchScript::Parse(
        "# a drag to the right\n"
        "\n"
        "frame 30 down 270 200\n"
        "  frame 31   move 300.5 -4   # past the bottom edge\n"
        "time 1.25 up 300.5 -4\r\n",
        "drag.touch", error);
    ASSERT_TRUE(script) << error;
    const auto& events = script->events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].clock, TouchScript::Clock::Frame);
    EXPECT_EQ(events[0].frame, 30);
    EXPECT_EQ(events[0].action, TouchScript::Action::Down);
    EXPECT_EQ(events[0].position, Vec2(270, 200));
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].action, TouchScript::Action::Move);
    // The trailing comment is cut off, and a position below the screen's bottom edge is kept as
    // written, not clamped.
    EXPECT_EQ(events[1].position, Vec2(300.5f, -4));
    EXPECT_EQ(events[2].clock, TouchScript::Clock::Time);
    EXPECT_FLOAT_EQ(events[2].time, 1.25f);
    EXPECT_EQ(events[2].action, TouchScript::Action::Up);
    // The carriage return before the last newline must not become part of the final field or add a
    // line.
    EXPECT_EQ(events[2].line, 5);
}

TEST(TouchScript, RefusesAMalformedScriptNamingTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"frame 1 down 0 0\nframe 2 tap 1 1\n", "s.touch:2: unknown action \"tap\""},
        {"tick 1 down 0 0\n", "s.touch:1: unknown clock \"tick\""},
        {"# two fields short\nframe 1 down 5\n", "s.touch:2: expected 5 fields"},
        {"frame 1 down 5 5 5\n", "s.touch:1: expected 5 fields"},
        {"frame 0 down 1 1\n", "s.touch:1: frame must be a whole number from 1 on, not \"0\""},
        {"frame 2.5 down 1 1\n", "s.touch:1: frame must be a whole number"},
        {"time -1 down 1 1\n", "s.touch:1: time must be seconds from 0 on"},
        {"time soon down 1 1\n", "s.touch:1: time must be seconds"},
        {"frame 1 down 1x 1\n", "s.touch:1: x must be a number of pixels, not \"1x\""},
        {"frame 1 down 1 nan\n", "s.touch:1: y must be a number of pixels"},
        {"frame 5 down 1 1\nframe 5 up 1 1\n", "s.touch:2: frame 5 does not come after frame 5"},
        {"time 1 down 1 1\ntime 0.5 up 1 1\n", "s.touch:2: the time does not come after"},
        {"frame 1 move 1 1\n", "s.touch:1: move with no finger down"},
        {"frame 1 down 1 1\nframe 2 up 1 1\nframe 3 up 1 1\n", "s.touch:3: up with no finger"},
        {"frame 1 down 1 1\nframe 2 down 1 1\n", "s.touch:2: down while the finger is already"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TouchScript::Parse(c.text, "s.touch", error)) << c.text;
        // A match at position 0 makes this a prefix test, so a case may give just the beginning of
        // its message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

TEST(TouchScript, LoadRefusesWhatIsNotAReadableScriptNamingThePath) {
    const std::string big = ::testing::TempDir() + "touch_script_big.touch";
    {
        // Comment lines only: the size alone is at fault.
        std::ofstream file(big);
        const std::string line(1023, '#');
        // Each pass writes 1023 characters and a newline, 1024 bytes. Because the loop includes
        // the limit itself, 16777216 bytes take 16384 lines and one more is written, which puts
        // the file 1024 bytes over.
        for (std::size_t written = 0; written <= TouchScript::MaxFileBytes; written += 1024) {
            file << line << '\n';
        }
    }
    // Reading /dev/zero never comes to an end, so it has to be refused for its kind before its
    // content is read.
    struct Case {
        std::string path;
        std::string error;
    } cases[] = {
        {"/nonexistent/drag.touch",
         "/nonexistent/drag.touch: cannot read the touch script: it cannot be opened"},
        // A folder used to be read as an empty script and accepted.
        {"/", "/: cannot read the touch script: it is a folder, not a file"},
        {"/dev/zero", "/dev/zero: cannot read the touch script: it is not a regular file"},
        {big, big + ": cannot read the touch script: it is larger than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TouchScript::Load(c.path, error)) << c.path;
        // The whole message is compared here, unlike the prefixes in the parsing cases.
        EXPECT_EQ(error, c.error);
    }
    std::remove(big.c_str());
}

TEST(TouchScript, LoadReadsAFileAndReportsItsFaultsByPath) {
    const std::string path = ::testing::TempDir() + "touch_script_test.touch";
    {
        // The inner block closes the stream, so the text is on disk before Load opens the file.
        std::ofstream file(path);
        file << "frame 2 down 10 10\nframe 3 sideways 1 1\n";
    }
    std::string error;
    EXPECT_FALSE(TouchScript::Load(path, error));
    EXPECT_EQ(error.rfind(path + ":2: unknown action", 0), 0u) << error;
    {
        // Opening the stream again truncates the file, so the faulty second line is gone.
        std::ofstream file(path);
        file << "frame 2 down 10 10\n";
    }
    auto script = TouchScript::Load(path, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), 1u);
    std::remove(path.c_str());
}

// What the input held after one frame. When touched is false the other fields are filler, and
// ExpectFrames does not look at them.
struct FrameTouch {
    bool touched;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
};

// Plays the script for `frames` frames of 1/60 s and collects what the input held each frame.
std::vector<FrameTouch> Play(const char* text, int frames) {
    std::string error;
    auto script = TouchScript::Parse(text, "play.touch", error);
    EXPECT_TRUE(script) << error;
    engine::World world;
    world.AddSystem<TouchScriptPlayer>(std::move(*script));
    std::vector<FrameTouch> seen;
    for (int i = 0; i < frames; ++i) {
        // The player runs as a system inside Frame, so the touches read afterwards are those of
        // the frame just played.
        world.Frame(1.0f / 60);
        const auto& touches = world.input().touches();
        if (touches.empty()) {
            seen.push_back({false, TouchPhase::Canceled, {}, {}});
            continue;
        }
        EXPECT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].fingerId, 0);
        EXPECT_EQ(touches[0].tapCount, 1);
        seen.push_back({true, touches[0].phase, touches[0].position, touches[0].deltaPosition});
    }
    return seen;
}

void ExpectFrames(const std::vector<FrameTouch>& seen, const std::vector<FrameTouch>& expected) {
    // A differing length ends the helper here, before the loop could index past the shorter list.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Scripts count frames from 1 and the vector from 0, hence the added one in the trace.
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(seen[i].touched, expected[i].touched);
        if (expected[i].touched) {
            EXPECT_EQ(seen[i].phase, expected[i].phase);
            EXPECT_EQ(seen[i].position, expected[i].position);
            EXPECT_EQ(seen[i].delta, expected[i].delta);
        }
    }
}

TEST(TouchScriptPlayer, FingerGoesThroughItsPhasesFrameByFrame) {
    // Deltas run from the position of the frame before: the lift at (150, 210) after (130, 200)
    // gives (20, 10). The lift is itself a frame with a touch, in phase Ended, and the finger is
    // absent only from frame 7 on.
    const auto seen = Play(
        "frame 2 down 100 200\n"
        "frame 3 move 130 200\n"
        "frame 4 move 130 200\n"
        "frame 6 up 150 210\n",
        7);
    const FrameTouch none{false, TouchPhase::Canceled, {}, {}};
    ExpectFrames(seen, {
                           none,
                           {true, TouchPhase::Began, {100, 200}, {0, 0}},
                           {true, TouchPhase::Moved, {130, 200}, {30, 0}},
                           {true, TouchPhase::Stationary, {130, 200}, {0, 0}},  // moved nowhere
                           {true, TouchPhase::Stationary, {130, 200}, {0, 0}},  // held
                           {true, TouchPhase::Ended, {150, 210}, {20, 10}},
                           none,
                       });
}

TEST(TouchScriptPlayer, TimedEventsFallOnTheFrameThatReachesThemOnePerFrame) {
    // 0.05 s is reached in the third frame at 60 a second; the lift is due in the fourth frame
    // too, but the move took that one, so the lift waits for the fifth.
    const auto seen = Play(
        "time 0.05 down 10 10\n"
        "time 0.051 move 20 10\n"
        "frame 4 up 20 30\n",
        6);
    const FrameTouch none{false, TouchPhase::Canceled, {}, {}};
    ExpectFrames(seen, {
                           none,
                           none,
                           {true, TouchPhase::Began, {10, 10}, {0, 0}},
                           {true, TouchPhase::Moved, {20, 10}, {10, 0}},
                           {true, TouchPhase::Ended, {20, 30}, {0, 20}},
                           none,
                       });
}

}  // namespace
