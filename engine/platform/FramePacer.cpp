/*
 * Turns each swap's timing into a wait: the grid of display periods either restarts from now, or
 * the frame waits for its next point.
 */
#include "engine/platform/FramePacer.h"

namespace engine {

FramePacer::FramePacer(int displayHz)
    : _period(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (displayHz > 0 ? displayHz : kFallbackHz)))) {}

FramePacer::Clock::duration FramePacer::WaitAfterSwap(Clock::time_point now,
                                                      Clock::duration swapTook) {
    // At 60 Hz, a period of about 16.7 ms, the swap must take at least 8.3 ms and the frame 15 ms.
    const bool displayWaited = swapTook * 2 >= _period && (now - _frameBegan) * 10 >= _period * 9;
    if (!_started || displayWaited || now - _next > _period) {
        _started = true;
        _next = now + _period;
        _frameBegan = now;
        return Clock::duration::zero();
    }
    const Clock::duration wait = _next > now ? _next - now : Clock::duration::zero();
    // Steps from the grid point, not from now, so a wait that overshoots by 1 ms makes the next
    // one shorter.
    _next += _period;
    _frameBegan = now + wait;
    return wait;
}

}  // namespace engine
