/*
 * Sums the time between Start and Stop pairs on a steady clock, which changes to the system time
 * do not disturb. The running flag makes a repeated Start or Stop change nothing.
 */
#pragma once

#include <chrono>

namespace engine {

// Wall-clock time of a piece of work, for tools and reports; never game time.
class Stopwatch {
public:
    static Stopwatch StartNew() {
        Stopwatch watch;
        watch.Start();
        return watch;
    }

    void Start() {
        if (!_running) {
            _started = Clock::now();
            _running = true;
        }
    }
    void Stop() {
        if (_running) {
            // Adds to earlier runs: 2 seconds, a stop, then 3 more read as 5.
            _elapsed += Clock::now() - _started;
            _running = false;
        }
    }
    bool isRunning() const { return _running; }
    double ElapsedSeconds() const {
        Clock::duration total = _elapsed;
        if (_running) {
            total += Clock::now() - _started;
        }
        return std::chrono::duration<double>(total).count();
    }

private:
    using Clock = std::chrono::steady_clock;
    // Holds a meaningful time only while _running is true.
    Clock::time_point _started;
    Clock::duration _elapsed{};
    bool _running = false;
};

}  // namespace engine
