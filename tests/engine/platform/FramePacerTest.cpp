#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A window's loop on a clock of its own: each frame works, swaps, then sleeps what the pacer
// says (and as much longer as the system oversleeps). Gives when each frame started.
struct PacedLoop {
    int displayHz = 60;
    Clock::duration work = milliseconds(3);
    Clock::duration swap = microseconds(200);
    Clock::duration oversleep = Clock::duration::zero();
    // Frame index of one stall and how long it lasts.
    int stallFrame = -1;
    Clock::duration stall = Clock::duration::zero();

    std::vector<Clock::time_point> Starts(int frames) const {
        FramePacer pacer(displayHz);
        Clock::time_point now{};
        std::vector<Clock::time_point> starts;
        for (int i = 0; i < frames; ++i) {
            starts.push_back(now);
            now += work + (i == stallFrame ? stall : Clock::duration::zero()) + swap;
            const Clock::duration wait = pacer.WaitAfterSwap(now, swap);
            EXPECT_GE(wait, Clock::duration::zero());
            now += wait + (wait > Clock::duration::zero() ? oversleep : Clock::duration::zero());
        }
        return starts;
    }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

TEST(FramePacerTest, FramesWhoseSwapReturnsEarlyAreSpacedByTheDisplayPeriod) {
    struct Case {
        const char* what;
        int displayHz;
        Clock::duration oversleep;
        Clock::duration swap = microseconds(200);
    };
    const Case cases[] = {
        {"60 Hz, exact sleeps", 60, Clock::duration::zero()},
        {"60 Hz, each sleep 0.4 ms long", 60, microseconds(400)},
        {"144 Hz, each sleep 0.2 ms long", 144, microseconds(200)},
        {"a display that gives no rate", 0, microseconds(100)},
        // A software driver rasterises inside the swap: long, yet the frames come too fast.
        {"60 Hz, a 9 ms swap that never waited for the display", 60, microseconds(100),
         milliseconds(9)},
    };
    for (const Case& c : cases) {
        PacedLoop loop;
        loop.displayHz = c.displayHz;
        loop.oversleep = c.oversleep;
        loop.swap = c.swap;
        const int frames = 600;
        const auto starts = loop.Starts(frames);
        const double hz = c.displayHz > 0 ? c.displayHz : FramePacer::kFallbackHz;
        const double period = 1.0 / hz;
        // The first frame has no earlier one to keep to.
        for (int i = 2; i < frames; ++i) {
            EXPECT_GE(Seconds(starts[i] - starts[i - 1]), period * 0.95)
                << c.what << " frame " << i;
        }
        // Sleeping long never adds up: the frames keep the display's grid.
        EXPECT_NEAR(Seconds(starts.back() - starts[1]), period * (frames - 2), period) << c.what;
    }
}

TEST(FramePacerTest, ASwapThatWaitedForTheDisplayIsNotWaitedOnAgain) {
    FramePacer pacer(60);
    Clock::time_point now{};
    for (int i = 0; i < 10; ++i) {
        now += milliseconds(16);
        EXPECT_EQ(pacer.WaitAfterSwap(now, milliseconds(13)), Clock::duration::zero()) << i;
    }
}

TEST(FramePacerTest, AfterAStallTheGridStartsAgainInsteadOfRushingTheFramesAfterIt) {
    PacedLoop loop;
    loop.stallFrame = 5;
    loop.stall = milliseconds(200);
    const auto starts = loop.Starts(12);
    const double period = 1.0 / 60.0;
    // The frame after the stall starts at once; the next ones are a period apart again.
    EXPECT_NEAR(Seconds(starts[6] - starts[5]), Seconds(loop.work + loop.stall + loop.swap), 1e-6);
    for (int i = 7; i < 12; ++i) {
        EXPECT_NEAR(Seconds(starts[i] - starts[i - 1]), period, 1e-6) << "frame " << i;
    }
}

}  // namespace
}  // namespace engine
