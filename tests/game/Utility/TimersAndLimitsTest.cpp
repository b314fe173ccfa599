/*
 * Checks components that act after a delay or hold a value within a limit. Each test sets up a
 * helper, steps frames of known length and looks at call counts, at whether nodes are still alive,
 * or at the current limit. Where clocks matter, the time scale is set to zero, which stops game
 * time while real time goes on with each frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Utility/DestroyHelper.h"
#include "game/Utility/RigidbodyVelocityLimiter.h"
#include "game/Utility/TimerHelper.h"
#include "tests/support/WorldFixture.h"

namespace {

TEST(TimerHelper, ASecondStartLeavesTheFirstRunningAndCancelStopsOnlyTheNewest) {
    engine::World world;
    TimerHelper& timer = world.CreateNode("timer").AddComponent<TimerHelper>();
    timer.duration = 1.0f;
    int calls = 0;
    timer.callback.Add([&] { ++calls; });
    timer.StartTimer();
    world.Frame(0.5f);
    timer.StartTimer();
    // If the second start had replaced the first, this cancel would leave 0 calls; if it stopped
    // neither, there would be 2. The first timer still ends at 1 s, inside the 3 s run below.
    timer.CancelTimer();
    for (int i = 0; i < 6; ++i) {
        world.Frame(0.5f);
    }
    EXPECT_EQ(calls, 1);  // the first one only
}

TEST(TimerHelper, GameTimeStopsWithThePauseAndRealTimeGoesOn) {
    struct Case {
        bool realtime;
        int expectedCalls;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        engine::World world;
        TimerHelper& timer = world.CreateNode("timer").AddComponent<TimerHelper>();
        timer.duration = 0.5f;
        timer.isRealtime = c.realtime;
        int calls = 0;
        timer.callback.Add([&] { ++calls; });
        // The four frames below add up to 1 s of real time, twice the duration, but to no game
        // time at all.
        world.time().setTimeScale(0.0f);
        timer.StartTimer();
        for (int i = 0; i < 4; ++i) {
            world.Frame(0.25f);
        }
        EXPECT_EQ(calls, c.expectedCalls) << "realtime " << c.realtime;
    }
}

TEST(TimerHelper, DestroyingTheHelperCancelsItsTimer) {
    engine::World world;
    TimerHelper& timer = world.CreateNode("timer").AddComponent<TimerHelper>();
    timer.duration = 0.5f;
    int calls = 0;
    timer.callback.Add([&] { ++calls; });
    timer.StartTimer();
    // Destroyed before a single frame has run. The frames that follow cover 1 s, so a timer that
    // survived would have fired.
    world.Destroy(timer.node());
    for (int i = 0; i < 4; ++i) {
        world.Frame(0.25f);
    }
    EXPECT_EQ(calls, 0);
}

TEST(DestroyHelper, DestroysItsTargetOrItsOwnNodeNowOrAfterTheDelay) {
    struct Case {
        bool ownNode;
        float delay;  // < 0: at once
        int framesAlive;
    };
    // With frames of 0.3 s, a delay of 1 s has not passed after three frames (0.9 s) but has after
    // the fourth (1.2 s). A destroy at once needs only the one closing frame.
    const Case cases[] = {{true, -1.0f, 0}, {false, -1.0f, 0}, {true, 1.0f, 3}, {false, 1.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "own " << c.ownNode << " delay " << c.delay);
        engine::World world;
        engine::Scenode& holder = world.CreateNode("holder");
        engine::Scenode& other = world.CreateNode("other");
        DestroyHelper& helper = holder.AddComponent<DestroyHelper>();
        if (!c.ownNode) {
            // Left unset, the target falls back to the helper's own node.
            helper.target = &other;
        }
        engine::Ref<engine::Scenode> doomed = c.ownNode ? &holder : &other;
        engine::Ref<engine::Scenode> spared = c.ownNode ? &other : &holder;
        if (c.delay < 0.0f) {
            helper.Destroy();
        } else {
            helper.DestroyDelayed(c.delay);
        }
        for (int i = 0; i < c.framesAlive; ++i) {
            world.Frame(0.3f);
            ASSERT_TRUE(doomed) << "frame " << i;
        }
        world.Frame(0.3f);
        EXPECT_FALSE(doomed);
        EXPECT_TRUE(spared);
    }
}

struct LimiterRig : WorldFixture {
    engine::Scenode& ball = world.CreateNode("ball");
    engine::RigidBody& body = ball.AddComponent<engine::RigidBody>();
    RigidbodyVelocityLimiter* limiter = nullptr;

    explicit LimiterRig(float maxVelocity = 10.0f) {
        // Without gravity the limiter is what changes the speed, so velocities can be compared
        // directly.
        body.setUseGravity(false);
        ball.AddComponent<engine::SphereCollider>();
        world.Build([&] {
            limiter = &ball.AddComponent<RigidbodyVelocityLimiter>();
            limiter->maxVelocity = maxVelocity;
        });
        limiter->OnValidate();
    }
    // Adding 0.5 before the cast rounds to the nearest frame. A quotient of 49.99 gives 50, where
    // plain truncation would lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrameSeconds + 0.5f)); }
};

TEST(RigidbodyVelocityLimiter, FasterBodiesAreCutToTheLimitAlongTheirDirection) {
    struct Case {
        engine::Vec3 velocity;
        engine::Vec3 expected;
        const char* note;
    };
    const Case cases[] = {
        {{30, 0, 40}, {6, 0, 8}, "50 units/s cut to 10 along (0.6, 0, 0.8)"},
        {{6, 0, 8}, {6, 0, 8}, "exactly at the limit: untouched"},
        {{0, 3, 0}, {0, 3, 0}, "below the limit: untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        LimiterRig rig;
        rig.body.setVelocity(c.velocity);
        rig.Frames(2);
        const engine::Vec3 v = rig.body.velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
    }
}

TEST(RigidbodyVelocityLimiter, ANewTemporaryOverrideRestartsTheClockAndEndsAnyPermanentOne) {
    LimiterRig rig;
    rig.limiter->TemporarilyOverrideMaxVelocity(5.0f, 2.0f);
    rig.Seconds(1.0f);
    // The second override starts at 1 s and ends at 3 s; the first would have ended at 2 s.
    rig.limiter->TemporarilyOverrideMaxVelocity(8.0f, 2.0f);
    EXPECT_EQ(rig.limiter->limit(), 8.0f);
    rig.Seconds(1.5f);  // 2.5 s after the first: that one would have ended
    EXPECT_EQ(rig.limiter->limit(), 8.0f);
    // Set at 2.5 s as a permanent limit, yet the temporary override's end at 3 s still comes and
    // restores the base limit of 10, as seen at 3.1 s.
    rig.limiter->OverrideMaxVelocity(3.0f);
    rig.Seconds(0.6f);  // past 2 s after the second
    EXPECT_EQ(rig.limiter->limit(), 10.0f);
}

TEST(RigidbodyVelocityLimiter, TheOverrideRunsOnRealTimeThroughAPause) {
    LimiterRig rig;
    rig.limiter->TemporarilyOverrideMaxVelocity(5.0f, 0.5f);
    // Stops game time after the override has begun. Its 0.5 s still run out within the 0.6 s of
    // frames, so the limit is back at 10.
    rig.world.time().setTimeScale(0.0f);
    rig.Seconds(0.6f);
    EXPECT_EQ(rig.limiter->limit(), 10.0f);
}

}  // namespace
