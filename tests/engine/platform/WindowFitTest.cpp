/*
 * Checks with a table of display sizes how a 540 by 960 window is fitted: portrait displays are
 * filled, and landscape ones too short for it get a smaller window of the same shape.
 */
#include "engine/platform/WindowFit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitCase {
    const char* name;
    WindowFit::Size display;
    WindowFit::Size usable;
    WindowFit::Size expected;
    bool fullscreen;
};

TEST(WindowFitTest, PortraitDisplaysAreFilledAndShortOnesShrinkTheWindowKeepingItsShape) {
    const WindowFit::Size asked{540, 960};
    // The shrunk heights are nine tenths of the room: 728 gives 655.2, and 9/16 of that before
    // rounding is 368.55, so 369 wide. A zero usable area falls back to the display's 768.
    const FitCase cases[] = {
        {"tall phone", {1080, 2340}, {1080, 2340}, {1080, 2340}, true},
        {"the game's own shape", {540, 960}, {540, 960}, {540, 960}, true},
        {"full-HD desktop", {1920, 1080}, {1920, 1040}, {540, 960}, false},
        {"laptop", {1366, 768}, {1366, 728}, {369, 655}, false},
        {"laptop, usable area unknown", {1366, 768}, {0, 0}, {389, 691}, false},
        {"display unknown", {0, 0}, {0, 0}, {540, 960}, false},
    };
    for (const FitCase& c : cases) {
        const WindowFit::Placement placed = WindowFit::Fit(asked, c.display, c.usable);
        EXPECT_EQ(placed.size.width, c.expected.width) << c.name;
        EXPECT_EQ(placed.size.height, c.expected.height) << c.name;
        EXPECT_EQ(placed.fullscreen, c.fullscreen) << c.name;
    }
}

}  // namespace
}  // namespace engine
