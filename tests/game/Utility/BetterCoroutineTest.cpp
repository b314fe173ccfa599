/*
 * Steps a world by hand and compares the callbacks of a BetterCoroutine, in order, with an
 * expected list. RoutineRig owns the world, an owner node and the list of calls; Make starts a
 * routine on that owner, and Frames moves time on. The tests cover the timing of progress calls,
 * stopping, a change of duration on the way, and how long the routine object lives.
 */
#include "game/Utility/BetterCoroutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

using Brevane::Utility::BetterCoroutine;

class Owner : public engine::Behaviour {};

// Records every callback as text: "start", a number for each progress call, "end".
struct RoutineRig {
    engine::World world;
    // Built from the world above it, so the two members must keep this order.
    Owner& owner = world.CreateNode("owner").AddComponent<Owner>();
    std::vector<std::string> calls;

    // The callbacks capture this rig, so it must stay in place while a routine can still run.
    // Progress is cut to four characters: 0.25 prints as "0.250000" and is kept as "0.25".
    std::shared_ptr<BetterCoroutine> Make(float delay, float step) {
        return BetterCoroutine::CreateCoroutine(
            owner, delay, step, [this] { calls.push_back("start"); },
            [this](float t) { calls.push_back(std::to_string(t).substr(0, 4)); },
            [this] { calls.push_back("end"); });
    }
    void Frames(int n, float seconds) {
        for (int i = 0; i < n; ++i) {
            world.Frame(seconds);
        }
    }
};

TEST(BetterCoroutine, ProgressCallsFollowTheModeChosenAtTheStart) {
    struct Case {
        float delay, step, frameSeconds;
        int frames;
        std::vector<std::string> expected;
        const char* note;
    };
    // The loop ends once the time is past the duration, not at it: with 1.0 it goes on to 1.25. In
    // the stepped case the calls come at 0.75 and 1.5; had the excess been kept, 0.25 + 0.375
    // would have brought one at 1.125.
    const Case cases[] = {
        {0.0f,
         0.0f,
         0.25f,
         1,
         {"start", "0.25", "0.00", "end"},
         "zero duration: one frame, its progress call, then the exact duration and the end"},
        {1.0f,
         0.0f,
         0.25f,
         6,
         {"start", "0.25", "0.50", "0.75", "1.00", "1.25", "1.00", "end"},
         "every frame; the loop's last call passes the duration, the final one is exact"},
        {1.5f,
         0.5f,
         0.375f,
         5,
         {"start", "0.75", "1.50", "1.50", "end"},
         "stepped: the counter restarts at 0 after each call, the excess 0.25 is dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        RoutineRig rig;
        auto routine = rig.Make(c.delay, c.step);
        EXPECT_EQ(rig.calls, std::vector<std::string>{"start"});  // at once
        EXPECT_TRUE(routine->IsRunning());
        rig.Frames(c.frames, c.frameSeconds);
        EXPECT_EQ(rig.calls, c.expected);
        EXPECT_FALSE(routine->IsRunning());
    }
}

// IsRunning stays true after Stop, so it cannot tell a stopped routine from a live one.
TEST(BetterCoroutine, StopEndsWithoutTheEndCallAndStillReportsRunning) {
    RoutineRig rig;
    auto routine = rig.Make(1.0f, 0.0f);
    rig.Frames(1, 0.25f);
    routine->Stop();
    // Two more seconds, well past the one-second duration, so a routine still alive would have
    // reached its end call.
    rig.Frames(8, 0.25f);
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"start", "0.25"}));
    EXPECT_TRUE(routine->IsRunning());
}

TEST(BetterCoroutine, NewTimingIsSeenAtTheNextFrameAndAShortFormCallsOnlyTheEnd) {
    RoutineRig rig;
    auto routine = rig.Make(10.0f, 0.0f);
    rig.Frames(2, 0.25f);
    routine->UpdateTiming(0.5f, 0.0f);
    rig.Frames(1, 0.25f);  // 0.75 > 0.5: the loop ends
    EXPECT_EQ(rig.calls.back(), "end");
    EXPECT_EQ(rig.calls[rig.calls.size() - 2], "0.50");
    EXPECT_DOUBLE_EQ(routine->Duration(), 0.5);

    int ends = 0;
    BetterCoroutine::CreateCoroutine(rig.owner, 0.5f, [&] { ++ends; });
    rig.Frames(2, 0.25f);
    EXPECT_EQ(ends, 0);  // 0.5 is not past 0.5 yet
    rig.Frames(1, 0.25f);
    EXPECT_EQ(ends, 1);
}

TEST(BetterCoroutine, RoutineKeepsItsObjectAliveAndDiesWithItsOwner) {
    RoutineRig rig;
    // Only a weak pointer is left, so the object lives on because the running routine holds it.
    std::weak_ptr<BetterCoroutine> watched = rig.Make(1.0f, 0.0f);  // the handle is dropped
    EXPECT_FALSE(watched.expired());
    rig.Frames(2, 0.25f);
    EXPECT_EQ(rig.calls.size(), 3u);
    rig.world.Destroy(rig.owner.node());
    rig.Frames(1, 0.25f);  // the owner goes at the end of this frame
    EXPECT_TRUE(watched.expired());
    // Counted after the owner's last frame, as that frame may still have made a progress call.
    const std::size_t callsWhenGone = rig.calls.size();
    rig.Frames(4, 0.25f);
    EXPECT_EQ(rig.calls.size(), callsWhenGone);
    EXPECT_NE(rig.calls.back(), "end");
}

}  // namespace
