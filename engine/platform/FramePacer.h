#pragma once

#include <chrono>

namespace engine {

// Holds a window to its display's rate where the swap does not wait for the display (a virtual
// X server, some drivers, vsync switched off): without it the game draws as fast as the cores
// go, and everything eased per frame runs faster. Frames keep to a grid of display periods, so
// waits that overshoot a little do not add up; a frame that fell more than a period behind
// starts the grid again from itself instead of rushing the frames after it.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // A display that cannot tell its rate is taken to be this fast.
    static constexpr int kFallbackHz = 60;

    explicit FramePacer(int displayHz);

    // After a frame was shown at `now`, its swap having taken `swapTook`: how long to wait
    // before the next frame starts. A swap that took half a period or more waited for the
    // display itself; the grid then follows the display and nothing more is waited.
    Clock::duration WaitAfterSwap(Clock::time_point now, Clock::duration swapTook);

    Clock::duration period() const { return _period; }

private:
    Clock::duration _period;
    Clock::time_point _next{};
    bool _started = false;
};

}  // namespace engine
