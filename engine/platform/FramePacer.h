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
    // before the next frame starts. A swap that took half a period or more, and showed its
    // frame about a period after the frame began, waited for the display itself; the grid then
    // follows the display and nothing more is waited. A long swap that still shows frames
    // faster than the display (a software driver finishing the frame inside the swap) did
    // not wait for it, and is paced.
    Clock::duration WaitAfterSwap(Clock::time_point now, Clock::duration swapTook);

    Clock::duration period() const { return _period; }

private:
    Clock::duration _period;
    Clock::time_point _next{};
    // When the frame now being shown began: the last one shown, and the wait given after it.
    Clock::time_point _frameBegan{};
    bool _started = false;
};

}  // namespace engine
