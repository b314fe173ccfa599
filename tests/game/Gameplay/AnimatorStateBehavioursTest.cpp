/*
 * Checks the behaviours attached to animator states, one that raises a trigger after a full pass
 * and one that draws a random variant on entry, together with the AnimationDelay component.
 * Time-based tests step the world frame by frame and count triggers in the animator's journal,
 * while the random draws are provoked by calling Play. Where exact values matter, the world's
 * generator and a separate one get the same seed and must be drawn from in step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/Gameplay/AnimationDelay.h"
#include "game/Gameplay/StateMachineLoopChangeBhv.h"
#include "game/Gameplay/StateMachineRandomizeStateBhv.h"
#include "support/ExpectedError.h"

namespace {

using Condition = engine::Animator::Condition;
constexpr float kBehaviourFrame = 1.0f / 60.0f;

class AnimatorStateBehavioursTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kBehaviourFrame);
        }
    }
    // Counts over the whole journal, which these tests do not clear, so the numbers are totals
    // since the start of the test.
    long Count(const std::string& trigger) const {
        const auto& journal = animator.triggerJournal();
        return std::count(journal.begin(), journal.end(), trigger);
    }

    engine::World world;
    engine::Animator& animator = world.CreateNode("piece").AddComponent<engine::Animator>();
};

TEST_F(AnimatorStateBehavioursTest, LoopChangeLeadsOnOnlyAfterTheFirstWholePass) {
    // At 60 frames a second, 30 frames are 0.5 s and 31 are about 0.517 s, so the first pass of
    // 0.51 s ends within frame 31.
    animator.AddState("Fight", 0.51f);
    animator.AddState("Idle");
    animator.AddTransition("Fight", Condition::Trigger("idle"), "Idle");
    animator.AddStateBehaviour<StateMachineLoopChangeBhv>("Fight").stateAfterLoop = "idle";

    Frames(30);  // just short of one pass
    EXPECT_EQ(Count("idle"), 0);
    EXPECT_EQ(animator.currentState(), "Fight");
    Frames(1);
    EXPECT_EQ(Count("idle"), 1);
    // The trigger was raised in the frame before; the transition it allows shows in currentState
    // after this one.
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Idle");
    Frames(60);
    EXPECT_EQ(Count("idle"), 1);  // left behind with its state
}

TEST_F(AnimatorStateBehavioursTest, LoopChangeAsksAgainEveryUpdateUntilTheStateIsLeft) {
    animator.AddState("Win", 0.51f);  // nothing leads out of it
    animator.AddStateBehaviour<StateMachineLoopChangeBhv>("Win").stateAfterLoop = "idle";
    Frames(40);
    // Frames 31 to 40 each come after the first full pass, and each raises the trigger once, which
    // gives 10.
    EXPECT_EQ(Count("idle"), 40 - 30);
}

struct RandomizeCase {
    const char* name;
    int min;
    int max;
    bool useBlendTree;
    std::set<float> expected;  // every value drawn, and only these
};

TEST_F(AnimatorStateBehavioursTest, RandomizeDrawsEveryVariantInItsRangeOnEntering) {
    const RandomizeCase cases[] = {
        {"integers", 1, 3, false, {1.0f, 2.0f, 3.0f}},
        {"single", 2, 2, false, {2.0f}},
        {"blend", 0, 4, true, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        // The blend form draws from 0 whatever Min is; the step is 1 / (Max - Min).
        {"blend from 2", 2, 4, true, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}},
    };
    for (const RandomizeCase& c : cases) {
        // A fresh world for each case keeps parameters and states of one case from reaching the
        // next.
        engine::World local;
        auto& variants = local.CreateNode("piece").AddComponent<engine::Animator>();
        variants.AddState(c.name);
        auto& randomize = variants.AddStateBehaviour<StateMachineRandomizeStateBhv>(c.name);
        randomize.Min = c.min;
        randomize.Max = c.max;
        randomize.parameterName = "variant";
        randomize.useBlendTree = c.useBlendTree;

        std::set<float> drawn;
        // With at most five equally likely values, 200 draws leave practically no chance of
        // missing one.
        for (int i = 0; i < 200; ++i) {
            // Play enters the state again even though it is already current, and each entry makes
            // a new draw.
            variants.Play(c.name);
            // The blend form writes a float parameter and the plain form an integer. The steps
            // 0.25 and 0.5 are exact in binary, so the set can be compared without a tolerance.
            drawn.insert(c.useBlendTree ? variants.GetFloat("variant")
                                        : static_cast<float>(variants.GetInteger("variant")));
        }
        EXPECT_EQ(drawn, c.expected) << c.name;
    }
}

TEST_F(AnimatorStateBehavioursTest, RandomizeFollowsTheWorldsSeed) {
    animator.AddState("Idle");
    auto& randomize = animator.AddStateBehaviour<StateMachineRandomizeStateBhv>("Idle");
    randomize.Min = 0;
    randomize.Max = 1000;
    randomize.parameterName = "variant";

    // From here on nothing else may draw from the world's generator, or the two sequences would
    // drift apart.
    world.random().Seed(42);
    engine::Random same(42);
    for (int i = 0; i < 5; ++i) {
        animator.Play("Idle");
        // Range leaves out its upper bound, so 1001 stands for a Max of 1000 that can itself be
        // drawn.
        EXPECT_EQ(animator.GetInteger("variant"), same.Range(0, 1001));
    }
}

TEST_F(AnimatorStateBehavioursTest, BlendFormWithoutARangeIsAnErrorAndSetsNothing) {
    animator.AddState("Idle");
    auto& randomize = animator.AddStateBehaviour<StateMachineRandomizeStateBhv>("Idle");
    // Equal bounds leave the step 1 / (Max - Min) without a value, since the difference is 0.
    randomize.Min = 3;
    randomize.Max = 3;
    randomize.parameterName = "variant";
    randomize.useBlendTree = true;

    engine::Log::Capture capture;
    ExpectedError expected("Max must be greater than Min");
    // The range is checked on entering the state, so the error appears here and not while the
    // fields are being set.
    animator.Play("Idle");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Max must be greater than Min"));
    EXPECT_FALSE(animator.HasParameter("variant"));
}

TEST_F(AnimatorStateBehavioursTest, AnimationDelayOffsetsItsAnimatorOnceFromTheWorldsRandom) {
    auto& delay = animator.node().AddComponent<AnimationDelay>();
    // Seeding after the component was added still works, because the component draws in its first
    // frame and not when it is created.
    world.random().Seed(7);
    engine::Random same(7);
    const float expected = same.Value();

    Frames(1);
    EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), expected);
    EXPECT_FALSE(delay.enabled());
    // Overwrites the offset with a marker: if the component were still running, the next frames
    // would replace it.
    animator.SetFloat("Offset", -1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Offset"), -1.0f);
}

}  // namespace
