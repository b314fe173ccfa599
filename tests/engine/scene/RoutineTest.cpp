/*
 * Drives coroutines by hand, one World frame at a time, and checks when they resume and what ends
 * them. A Runner on a node in a fresh World notes the frame number as its routine gets past a
 * wait, so its steps list is the evidence the tests read. Time moves only when a test runs frames
 * of a fixed 0.1 s, which turns a wait in seconds into a count of frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace {

using engine::Routine;
using engine::World;

class Runner : public engine::Behaviour {
public:
    std::vector<long> steps;

    Routine Frames() {
        steps.push_back(world().time().frameCount());
        co_await engine::NextFrame{};
        steps.push_back(world().time().frameCount());
        co_await engine::NextFrame{};
        steps.push_back(world().time().frameCount());
    }
    Routine Seconds(float s, bool real) {
        if (real) {
            co_await engine::WaitRealSeconds{s};
        } else {
            co_await engine::WaitSeconds{s};
        }
        // Reached only once the wait is over, so an empty list means the routine is still waiting
        // or was ended first.
        steps.push_back(world().time().frameCount());
    }
};

constexpr float kDt = 0.1f;

struct Fixture {
    World world;
    // Built from world, so it must stay declared after it.
    Runner& runner = world.CreateNode("r").AddComponent<Runner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kDt);
        }
    }
};

TEST(Routine, RunsToFirstWaitAtOnceThenOncePerFrame) {
    Fixture f;
    f.Frames(1);
    f.runner.StartRoutine(f.runner.Frames());
    EXPECT_EQ(f.runner.steps, std::vector<long>{1});
    f.Frames(3);
    // Starting ran the body to its first wait within frame 1. Frames 2 and 3 resume it, and by
    // frame 4 there is nothing left to resume.
    EXPECT_EQ(f.runner.steps, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(f.world.routines().Count(), 0u);
}

TEST(Routine, ScaledWaitsStopWithTimeScaleButRealWaitsGoOn) {
    // columns: real clock, seconds, frames run, expect done
    struct Case {
        bool real;
        float seconds;
        int frames;
        bool done;
    } cases[] = {
        {false, 0.25f, 2, false},  // 0.2 s of scaled time is not enough
        {false, 0.25f, 3, true},
        {true, 0.25f, 3, true},  // real time ignores the zero scale below
        {false, 0.0f, 1, true},  // a zero wait still yields to the next frame
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.real) {
            f.world.time().setTimeScale(0.0f);
        }
        f.runner.StartRoutine(f.runner.Seconds(c.seconds, c.real));
        f.Frames(c.frames);
        EXPECT_EQ(!f.runner.steps.empty(), c.done) << c.real << " " << c.seconds << " " << c.frames;
    }
}

TEST(Routine, EndsWithItsOwnerStoppedDeactivatedOrDestroyed) {
    enum class Ending { Stop, Deactivate, Destroy, DisableBehaviourOnly };
    for (Ending ending :
         {Ending::Stop, Ending::Deactivate, Ending::Destroy, Ending::DisableBehaviourOnly}) {
        Fixture f;
        // 0.15 s is over by the second frame, so the three frames run below would let a surviving
        // routine finish.
        auto id = f.runner.StartRoutine(f.runner.Seconds(0.15f, false));
        switch (ending) {
            case Ending::Stop:
                f.runner.StopRoutine(id);
                break;
            case Ending::Deactivate:
                f.runner.node().SetActive(false);
                break;
            case Ending::Destroy:
                f.world.DestroyImmediate(f.runner.node());
                break;
            case Ending::DisableBehaviourOnly:
                f.runner.setEnabled(false);
                break;
        }
        f.Frames(3);
        bool survives = ending == Ending::DisableBehaviourOnly;
        // Holds for the survivor too, since it has run to its end by now.
        EXPECT_EQ(f.world.routines().Count(), 0u);
        // Destroying the node took the runner with it, so its steps may not be read in that case.
        if (ending != Ending::Destroy) {
            EXPECT_EQ(f.runner.steps.size(), survives ? 1u : 0u) << static_cast<int>(ending);
        }
    }
}

TEST(Routine, InvokeCallsOnceAfterTheDelay) {
    Fixture f;
    int calls = 0;
    f.runner.Invoke([&] { ++calls; }, 0.3f);
    // The checks fall at 0.2 s and 0.4 s, on either side of the 0.3 s delay, so the result does
    // not hang on how sums of 0.1f round.
    f.Frames(2);
    EXPECT_EQ(calls, 0);
    f.Frames(2);
    EXPECT_EQ(calls, 1);
    f.Frames(5);
    EXPECT_EQ(calls, 1);
}

}  // namespace
