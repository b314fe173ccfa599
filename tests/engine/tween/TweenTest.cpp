/*
 * Tests easing curves and the tween system by running a World in fixed steps and looking at the
 * node, the values written and a count of completions. A tween is started through the TweenSystem
 * of the fixture's World, configured by chained calls, and then advances only as the World runs
 * frames. Many checks compare floats exactly on purpose: a finished move, shake, punch or jump has
 * to land on its end value, not near it. Durations and frame times are chosen so that the frame in
 * which a tween ends is known in advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::Scenode;
using engine::TweenSystem;
using engine::Vec3;
using engine::World;

struct TweenFixture {
    World world;
    // Both this and node are built from world, so world must stay declared first.
    TweenSystem& tweens = TweenSystem::In(world);
    Scenode& node = world.CreateNode("target");
    int completions = 0;

    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            world.Frame(dt);
        }
    }
    std::function<void()> CountCompletion() {
        // Captures the fixture itself, so the callback may not outlive it, nor may the fixture be
        // moved while a tween holds it.
        return [this] { ++completions; };
    }
};

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndHasItsShape) {
    // Written out by hand: a new curve is tested only once it is added here.
    const Ease all[] = {Ease::Linear,   Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                        Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                        Ease::OutSine,  Ease::InOutSine, Ease::InBack,     Ease::OutBack,
                        Ease::InOutBack};
    for (Ease ease : all) {
        EXPECT_NEAR(engine::EaseValue(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(engine::EaseValue(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
    // columns: curve, progress, eased value
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // past the end before settling
        {Ease::InBack, 0.2f, -0.0464506f},  // back off below the start first
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Tween, MoveReachesItsEndExactlyOnItsLastFrameAndCompletesOnce) {
    // columns: frame time, duration, delay, frames to the end
    struct Case {
        float dt;
        float duration;
        float delay;
        // Delay plus duration, divided by the frame time: (0.5 + 1) / 0.25 gives 6. A tween
        // without duration still takes one frame.
        int frames;
    } cases[] = {
        {0.25f, 1.0f, 0.0f, 4},
        {1.0f / 60.0f, 1.0f, 0.0f, 60},  // float frame times that do not add up to 1 exactly
        {1.0f / 30.0f, 0.5f, 0.0f, 15},
        {0.1f, 0.3f, 0.0f, 3},
        {0.25f, 1.0f, 0.5f, 6},  // the delay comes first
        {0.25f, 0.0f, 0.0f, 1},  // no duration: done in the frame it was started
    };
    const Vec3 end{3.0f, -1.0f, 2.0f};
    for (const Case& c : cases) {
        TweenFixture f;
        // Differs from the end on all three axes, so the check one frame early cannot pass by
        // chance.
        f.node.transform().setLocalPosition({1, 1, 1});
        f.tweens.MoveLocalPosition(f.node, end, c.duration)
            .SetDelay(c.delay)
            .OnComplete(f.CountCompletion());
        // Runs no frame at all in the zero duration case, which shows that starting such a tween
        // does not finish it on the spot.
        f.Frames(c.frames - 1, c.dt);
        EXPECT_NE(f.node.transform().localPosition(), end) << c.dt << " " << c.duration;
        EXPECT_EQ(f.completions, 0);
        f.Frames(1, c.dt);
        // Exact, so the last step must write the end value itself rather than an interpolation
        // that comes close.
        EXPECT_EQ(f.node.transform().localPosition(), end) << c.dt << " " << c.duration;
        EXPECT_EQ(f.completions, 1);
        // Further frames must neither complete it again nor leave it in the playing count.
        f.Frames(5, c.dt);
        EXPECT_EQ(f.completions, 1);
        EXPECT_EQ(f.tweens.playingCount(), 0u);
    }
}

TEST(Tween, LinearMoveIsHalfwayAtHalfTimeAndWorldMovesIgnoreTheParent) {
    TweenFixture f;
    Scenode& parent = f.world.CreateNode("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    // Keeps the local pose, so the node jumps to the parent's place and the move starts from (10,
    // 0, 0) in the world.
    f.node.SetParent(&parent, false);
    const Vec3 start = f.node.transform().position();
    const Vec3 end{0.0f, 4.0f, 0.0f};
    f.tweens.MovePosition(f.node, end, 1.0f).SetEase(Ease::Linear);
    f.Frames(2, 0.25f);
    // Half of the way from (10, 0, 0) to (0, 4, 0) is (5, 2, 0). Interpolating local values
    // towards the same numbers would miss it because of the parent's turn and offset.
    ExpectNear(f.node.transform().position(), Vec3::Lerp(start, end, 0.5f));
    f.Frames(2, 0.25f);
    ExpectNear(f.node.transform().position(), end);
}

TEST(Tween, ZeroTimeScalePausesScaledTweensButNotRealTimeOnes) {
    TweenFixture f;
    Scenode& other = f.world.CreateNode("real");
    const Vec3 end{1, 0, 0};
    f.tweens.MoveLocalPosition(f.node, end, 0.5f).OnComplete(f.CountCompletion());
    f.tweens.MoveLocalPosition(other, end, 0.5f).SetRealTime().OnComplete(f.CountCompletion());
    f.world.time().setTimeScale(0.0f);
    // One second of real time, twice what the real time tween needs, and no scaled time at all.
    f.Frames(10, 0.1f);
    EXPECT_EQ(f.node.transform().localPosition(), Vec3::Zero());
    EXPECT_EQ(other.transform().localPosition(), end);
    EXPECT_EQ(f.completions, 1);
    f.world.time().setTimeScale(1.0f);
    // The paused tween has lost nothing and now needs its full 0.5 s, which is five frames.
    f.Frames(5, 0.1f);
    EXPECT_EQ(f.node.transform().localPosition(), end);
    EXPECT_EQ(f.completions, 2);
}

TEST(Tween, KillStopsInPlaceAndCompleteJumpsToTheEnd) {
    enum class Action { KillNode, KillId, CompleteNode, CompleteId, CompleteSilently };
    // columns: action, expected position after it, expected completions
    struct Case {
        Action action;
        float x;
        int completions;
    } cases[] = {
        {Action::KillNode, 0.5f, 0},         {Action::KillId, 0.5f, 0},
        {Action::CompleteNode, 1.0f, 1},     {Action::CompleteId, 1.0f, 1},
        {Action::CompleteSilently, 1.0f, 0},
    };
    for (const Case& c : cases) {
        TweenFixture f;
        engine::TweenId id = f.tweens.MoveLocalPosition(f.node, {1, 0, 0}, 1.0f)
                                 .SetEase(Ease::Linear)
                                 .OnComplete(f.CountCompletion())
                                 .id();
        // Half of the duration with a linear curve, so x stands at 0.5 when the action comes.
        f.Frames(2, 0.25f);
        switch (c.action) {
            case Action::KillNode:
                // By node the calls return how many tweens they ended; by id they return whether
                // there was one.
                EXPECT_EQ(f.tweens.Kill(f.node), 1);
                break;
            case Action::KillId:
                EXPECT_TRUE(f.tweens.Kill(id));
                break;
            case Action::CompleteNode:
                EXPECT_EQ(f.tweens.Complete(f.node), 1);
                break;
            case Action::CompleteId:
                EXPECT_TRUE(f.tweens.Complete(id));
                break;
            case Action::CompleteSilently:
                // The false argument jumps to the end without running the completion callback.
                EXPECT_EQ(f.tweens.Complete(f.node, false), 1);
                break;
        }
        EXPECT_FALSE(f.tweens.IsPlaying(id));
        EXPECT_FALSE(f.tweens.IsTweening(f.node));
        // Another full second. A tween that was still alive would move on from 0.5 or complete a
        // second time here.
        f.Frames(4, 0.25f);
        EXPECT_FLOAT_EQ(f.node.transform().localPosition().x, c.x) << static_cast<int>(c.action);
        EXPECT_EQ(f.completions, c.completions) << static_cast<int>(c.action);
        EXPECT_FALSE(f.tweens.Kill(id));  // an ended id names nothing any more
    }
}

TEST(Tween, KillAndCompleteReachOnlyTheirTarget) {
    TweenFixture f;
    Scenode& other = f.world.CreateNode("other");
    f.tweens.MoveLocalPosition(f.node, {1, 0, 0}, 1.0f);
    f.tweens.ScaleTo(f.node, {2, 2, 2}, 1.0f);
    f.tweens.MoveLocalPosition(other, {1, 0, 0}, 1.0f);
    // Both the move and the scale count, while the tween on the other node does not.
    EXPECT_EQ(f.tweens.Complete(f.node), 2);
    EXPECT_EQ(f.node.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(f.tweens.IsTweening(other));
    // Completed tweens are gone, so there is nothing left to kill.
    EXPECT_EQ(f.tweens.Kill(f.node), 0);
}

TEST(Tween, CompletionThatStartsTheNextTweenOnTheSameTargetChains) {
    TweenFixture f;
    std::vector<float> written;
    auto write = [&](float v) { written.push_back(v); };
    // The written values go to a lambda, so SetTarget is what ties this tween to the node and lets
    // calls by node find it.
    f.tweens.FloatTo(0.0f, 1.0f, 0.5f, write).SetTarget(f.node).OnComplete([&] {
        f.tweens.FloatTo(1.0f, 0.0f, 0.5f, write).SetTarget(f.node).OnComplete(f.CountCompletion());
    });
    // Completing the node ends the first; the second, started by it, is left running.
    EXPECT_EQ(f.tweens.Complete(f.node), 1);
    // No frame has run, so the single entry is the jump to the end. Starting a tween writes
    // nothing by itself.
    EXPECT_EQ(written, std::vector<float>{1.0f});
    EXPECT_TRUE(f.tweens.IsTweening(f.node));
    f.Frames(2, 0.25f);
    EXPECT_EQ(written.back(), 0.0f);
    EXPECT_EQ(f.completions, 1);
}

TEST(Tween, DestroyedTargetEndsItsTweensSilently) {
    // columns: destroy at once rather than at the end of the frame
    for (bool immediate : {false, true}) {
        TweenFixture f;
        // The tweens run on a child while its parent is destroyed, so they must notice an end that
        // comes from above.
        Scenode& child = f.world.CreateNode("child", &f.node);
        float value = 0.0f;
        f.tweens.MoveLocalPosition(child, {1, 0, 0}, 1.0f).OnComplete(f.CountCompletion());
        f.tweens.JumpTo(child, {0, 0, 5}, 1.0f, 1, 1.0f).OnComplete(f.CountCompletion());
        // This one writes to a plain variable that outlives the node; without its target it would
        // run on.
        f.tweens.FloatTo(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
            .SetTarget(child)
            .OnComplete(f.CountCompletion());
        f.Frames(1, 0.25f);
        const float valueBefore = value;
        if (immediate) {
            f.world.DestroyImmediate(f.node);
        } else {
            f.world.Destroy(f.node);
        }
        // Enough for the remaining 0.75 s twice over. In the deferred case the node lasts until
        // the end of the first of these frames, and the value may not change in that frame either.
        f.Frames(6, 0.25f);
        EXPECT_EQ(f.completions, 0);
        EXPECT_EQ(value, valueBefore);
        EXPECT_EQ(f.tweens.playingCount(), 0u);
    }
}

TEST(Tween, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    // columns: strength, vibrato, randomness
    struct Case {
        Vec3 strength;
        int vibrato;
        float randomness;
    } cases[] = {
        {{1, 1, 1}, 10, 90.0f},
        {{0.5f, 0, 0}, 4, 180.0f},  // one axis only
        {{2, 1, 0}, 7, 0.0f},       // no randomness: back and forth along one line
    };
    for (const Case& c : cases) {
        TweenFixture f;
        const Vec3 rest{3, 4, 5};
        f.node.transform().setLocalPosition(rest);
        f.tweens.ShakeLocalPosition(f.node, 1.0f, c.strength, c.vibrato, c.randomness)
            .SetEase(Ease::Linear)
            .OnComplete(f.CountCompletion());
        float largest = 0.0f;
        std::vector<Vec3> offsets;
        // Stops one frame short of the 1 s duration, so the samples show the motion and the exact
        // landing is checked apart.
        for (int i = 0; i < 99; ++i) {
            f.world.Frame(0.01f);
            Vec3 offset = f.node.transform().localPosition() - rest;
            offsets.push_back(offset);
            largest = std::max(largest, offset.Magnitude());
            // Each axis is bounded by its own strength. Where that is 0, the node may not move
            // along the axis beyond rounding.
            EXPECT_LE(std::abs(offset.x), c.strength.x + 1e-5f);
            EXPECT_LE(std::abs(offset.y), c.strength.y + 1e-5f);
            EXPECT_LE(std::abs(offset.z), c.strength.z + 1e-5f);
        }
        // Guards against a shake that never moves, which would pass the bounds above.
        EXPECT_GT(largest, 0.0f);
        if (c.randomness == 0.0f) {
            // Any sample away from rest gives the direction. The cross product is zero for offsets
            // pointing either way along it, so swinging back is allowed.
            Vec3 line = offsets[5].Normalized();
            for (const Vec3& offset : offsets) {
                EXPECT_NEAR(Vec3::Cross(line, offset).Magnitude(), 0.0f, 1e-4f);
            }
        }
        f.world.Frame(0.01f);
        // Exact again: whatever the swings added must be gone without a rounding remainder.
        EXPECT_EQ(f.node.transform().localPosition(), rest);
        EXPECT_EQ(f.completions, 1);
    }
}

TEST(Tween, PunchSwingsTowardThePunchAndSettlesBack) {
    TweenFixture f;
    f.node.transform().setLocalScale({2, 2, 2});
    // The punch is relative, so the scale swings from 2 down towards 1.5.
    f.tweens.PunchScale(f.node, {-0.5f, -0.5f, -0.5f}, 1.0f, 2, 0.0f).SetEase(Ease::Linear);
    float smallest = 2.0f, largest = 2.0f;
    for (int i = 0; i < 99; ++i) {
        f.world.Frame(0.01f);
        smallest = std::min(smallest, f.node.transform().localScale().x);
        largest = std::max(largest, f.node.transform().localScale().x);
    }
    // It must cover well over half of the punch, yet never overshoot the full 0.5 checked below.
    EXPECT_LT(smallest, 1.7f);
    EXPECT_GE(smallest, 1.5f);
    EXPECT_FLOAT_EQ(largest, 2.0f);  // no elasticity: never past the rest scale
    f.world.Frame(0.01f);
    EXPECT_EQ(f.node.transform().localScale(), (Vec3{2, 2, 2}));
}

TEST(Tween, PunchesAndScaleChangesMadeWhileAPunchRunsAllCount) {
    // A growth step written mid-punch, and a second punch over the first, are both kept: the
    // punches die away about the scale the other changes left.
    struct Case {
        const char* name;
        // Negative marks a step that is absent, since 0 would be a valid time.
        float grownAt;   // seconds into the first punch; negative: no growth step
        float secondAt;  // seconds into the first punch a second one starts; negative: none
        float growth;
    };
    const Case cases[] = {
        {"growth mid-punch", 0.3f, -1.0f, 0.25f},
        {"second punch over the first", -1.0f, 0.2f, 0.0f},
        {"growth, then a punch of its own over the first", 0.5f, 0.5f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenFixture f;
        f.tweens.PunchScale(f.node, Vec3::One() * 0.4f, 1.0f, 3, 1.0f).SetEase(Ease::Linear);
        // Two seconds outlast even the third case, whose second punch starts at 0.5 s and ends at
        // 1.3 s.
        for (int frame = 1; frame <= 200; ++frame) {
            f.world.Frame(0.01f);
            const float seconds = 0.01f * static_cast<float>(frame);
            // Summed float time rarely equals the wanted moment, so half a frame of slack on
            // either side picks the one nearest frame: 0.3 s gives frame 30.
            if (c.grownAt >= 0.0f && std::fabs(seconds - c.grownAt) < 0.005f) {
                const Vec3 scale = f.node.transform().localScale();
                // Adds to the scale as it stands, with the punch's momentary swing in it. The
                // punch must later take out only its own share. If it ended by restoring the scale
                // it began with, the first case would finish at 1 instead of 1.25.
                f.node.transform().setLocalScale(scale + Vec3::One() * c.growth);
            }
            // Comes after the growth step, so in the third case, where both fall in the same
            // frame, the punch starts on the grown scale.
            if (c.secondAt >= 0.0f && std::fabs(seconds - c.secondAt) < 0.005f) {
                f.tweens.PunchScale(f.node, Vec3::One() * -0.3f, 0.8f, 2, 1.0f);
            }
        }
        // Compared with a tolerance, unlike a lone punch, because overlapping swings are added and
        // removed in small steps.
        ExpectNear(f.node.transform().localScale(), Vec3::One() * (1.0f + c.growth));
    }
}

TEST(Tween, JumpRisesByItsPowerMidwayAndLandsOnItsTarget) {
    // columns: hops, progress at which a hop peaks
    struct Case {
        int jumps;
        // One hop peaks halfway, at frame 2 of 4. With two hops the first one fills half of the
        // time and peaks at a quarter, frame 1.
        int peakFrame;
    } cases[] = {{1, 2}, {2, 1}};
    for (const Case& c : cases) {
        TweenFixture f;
        const Vec3 end{4, 0, 8};
        f.tweens.JumpTo(f.node, end, 3.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
        f.Frames(c.peakFrame, 0.25f);
        const float progress = 0.25f * static_cast<float>(c.peakFrame);
        // The hop is added on top of a straight line. For one jump that is (2, 0, 4) raised by 3,
        // for two it is (1, 0, 2) raised by 3.
        ExpectNear(f.node.transform().position(), Vec3::Lerp({}, end, progress) + Vec3{0, 3, 0});
        // The rest of the four frames that make up the 1 s duration, whichever peak was checked.
        f.Frames(4 - c.peakFrame, 0.25f);
        EXPECT_EQ(f.node.transform().position(), end);
    }
}

}  // namespace
