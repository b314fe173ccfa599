/*
 * Drives an animator frame by frame through a small state table and checks which state plays,
 * which callbacks run and how far the state has got. The fixture gives its states a behaviour that
 * writes to one log, so the order of enter, update and exit calls can be compared as text. Tests
 * set triggers or bools first and then advance the world, since those transitions are taken during
 * a frame; Play switches at once, without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/scene/World.h"

namespace {

using Condition = engine::Animator::Condition;

// Writes "enter X", "update X" and "exit X" into a log shared by all the states.
class Recorder : public engine::StateBehaviour {
public:
    Recorder(std::vector<std::string>& log, std::string state)
        : _log(log), _state(std::move(state)) {}
    void OnStateEnter(engine::Animator& /*animator*/) override {
        _log.push_back("enter " + _state);
    }
    void OnStateUpdate(engine::Animator& /*animator*/) override {
        _log.push_back("update " + _state);
    }
    void OnStateExit(engine::Animator& /*animator*/) override { _log.push_back("exit " + _state); }

private:
    std::vector<std::string>& _log;
    std::string _state;
};

// Sixty frames make one second, which the tests on normalized time count on.
constexpr float kMachineFrame = 1.0f / 60.0f;

// Stand (default) and Run, a Slide held by a bool, and a Jump reached from any state.
class AnimatorStateMachineTest : public ::testing::Test {
protected:
    AnimatorStateMachineTest() {
        animator.AddState("Stand");
        animator.AddState("Run", 2.0f);
        animator.AddTransition("Stand", Condition::Trigger("run"), "Run");
        animator.AddTransition("Run", Condition::Trigger("stop"), "Stand");
        // Slide, Jump and Fall are named in transitions without an AddState call, and can still be
        // entered.
        animator.AddTransition("Run", Condition::Bool("slide", true), "Slide");
        animator.AddTransition("Slide", Condition::Bool("slide", false), "Run");
        animator.AddAnyStateTransition(Condition::Trigger("jump"), "Jump");
        animator.AddAnyStateTransition(Condition::Bool("fall", true), "Fall");
        for (const char* state : {"Stand", "Run", "Slide", "Jump", "Fall"}) {
            // The first name tells the animator which state gets the behaviour; log and the second
            // name go to the Recorder, which labels its entries with it.
            animator.AddStateBehaviour<Recorder>(state, log, state);
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kMachineFrame);
        }
    }
    // The log from here on, without the per-frame updates.
    std::vector<std::string> EnterExitLog() const {
        std::vector<std::string> changes;
        for (const std::string& line : log) {
            // Searching backwards from position 0 can match just at the start of the line, so this
            // is a prefix test.
            if (line.rfind("update", 0) != 0) {
                changes.push_back(line);
            }
        }
        return changes;
    }

    // Must be declared before animator, whose initialiser creates a node in it. The log comes last
    // but is still built before the constructor body hands it to the recorders.
    engine::World world;
    engine::Animator& animator = world.CreateNode("piece").AddComponent<engine::Animator>();
    std::vector<std::string> log;
};

TEST_F(AnimatorStateMachineTest, TriggersAndBoolsLeadThroughTheStateTable) {
    struct Step {
        const char* trigger;  // set before the frame, or null
        const char* boolName;
        bool boolValue;
        const char* expectedState;
    };
    // The steps share one animator, so each starts from the state and bools left by the one
    // before. In the last step fall is still true, yet the log ends with a single "enter Fall".
    const Step steps[] = {
        {nullptr, nullptr, false, "Stand"},  // the first state is entered before the first frame
        {"run", nullptr, false, "Run"},
        {nullptr, "slide", true, "Slide"},
        {nullptr, "slide", false, "Run"},
        {"jump", nullptr, false, "Jump"},
        {nullptr, "fall", true, "Fall"},
        {nullptr, nullptr, false, "Fall"},  // a held bool does not restart its state
    };
    for (const Step& step : steps) {
        if (step.trigger) {
            animator.SetTrigger(step.trigger);
        }
        if (step.boolName) {
            animator.SetBool(step.boolName, step.boolValue);
        }
        Frames(1);
        EXPECT_EQ(animator.currentState(), step.expectedState) << "after "
                                                               << (step.trigger    ? step.trigger
                                                                   : step.boolName ? step.boolName
                                                                                   : "frame");
    }
    EXPECT_EQ(EnterExitLog(),
              (std::vector<std::string>{"enter Stand", "exit Stand", "enter Run", "exit Run",
                                        "enter Slide", "exit Slide", "enter Run", "exit Run",
                                        "enter Jump", "exit Jump", "enter Fall"}));
}

TEST_F(AnimatorStateMachineTest, AConditionsParameterExistsOnlyOnceWrittenAndOnlyAsItsKind) {
    EXPECT_FALSE(animator.HasParameter("run"));
    EXPECT_FALSE(animator.HasParameter("slide"));
    // Both names belong to trigger conditions, but a float or an integer written under them does
    // not satisfy a trigger, so Stand stays current.
    animator.SetFloat("run", 1.0f);
    animator.SetInteger("jump", 1);
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Stand");
    EXPECT_TRUE(animator.HasParameter("run"));
    EXPECT_FLOAT_EQ(animator.GetFloat("run"), 1.0f);
    animator.SetTrigger("run");
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Run");
    EXPECT_FALSE(animator.IsTriggerPending("run"));
    // A name holds one kind of value: the 1 written as a float is gone once the name has served as
    // a trigger.
    EXPECT_FLOAT_EQ(animator.GetFloat("run"), 0.0f);
}

TEST_F(AnimatorStateMachineTest, TakenTriggerIsConsumedAndUnusedOneStaysPending) {
    Frames(1);
    animator.SetTrigger("stop");
    animator.SetTrigger("run");
    // One transition is taken per frame. From Stand, "run" leads to Run, and "stop" has to wait
    // although it is already pending.
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Run");
    EXPECT_FALSE(animator.IsTriggerPending("run"));
    // "stop" waited in Stand and now leads out of Run on the next update.
    EXPECT_TRUE(animator.IsTriggerPending("stop"));
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Stand");
    EXPECT_FALSE(animator.IsTriggerPending("stop"));
}

TEST_F(AnimatorStateMachineTest, AnyStateTriggerRestartsItsOwnState) {
    animator.SetTrigger("jump");
    Frames(30);
    // Being well past 0.4 here, the time can fall below 0.05 one frame later just by a restart.
    EXPECT_GT(animator.normalizedTime(), 0.4f);
    log.clear();
    animator.SetTrigger("jump");
    Frames(1);
    EXPECT_EQ(EnterExitLog(), (std::vector<std::string>{"exit Jump", "enter Jump"}));
    EXPECT_LT(animator.normalizedTime(), 0.05f);
}

TEST_F(AnimatorStateMachineTest, OnlyTheStatePlayingIsUpdatedOncePerFrame) {
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Stand", "update Stand", "update Stand",
                                             "update Stand"}));
}

TEST_F(AnimatorStateMachineTest, NormalizedTimeCountsPassesOfScaledTime) {
    animator.SetTrigger("run");  // Run lasts 2 s a pass
    Frames(1);
    world.time().setTimeScale(0.5f);
    Frames(120);  // 2 s of real time, 1 s of game time
    // 1 s of a 2 s pass is 0.5. The tolerance of 0.02 is 0.04 s of Run, more than one frame at the
    // scales used, so it does not matter whether the entering frame counts.
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.02f);
    world.time().setTimeScale(0.0f);
    Frames(60);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.02f);
    world.time().setTimeScale(2.0f);
    Frames(90);  // 3 s of game time more
    // The count does not wrap when a pass ends: 0.5 + 3 / 2 = 2.0.
    EXPECT_NEAR(animator.normalizedTime(), 2.0f, 0.02f);
}

TEST_F(AnimatorStateMachineTest, PlaySwitchesAtOnceAndUnknownNamesAreOnlyRecorded) {
    Frames(1);
    log.clear();
    animator.Play("Slide");
    EXPECT_EQ(log, (std::vector<std::string>{"exit Stand", "enter Slide"}));
    EXPECT_EQ(animator.currentState(), "Slide");

    log.clear();
    animator.Play("Dance");
    EXPECT_EQ(animator.currentState(), "Dance");
    // Dance is not in the table. Its name becomes current, but not even the exit callback of Slide
    // runs.
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimatorStateMachineTest, AStatePlayedFromOutsideLeadsOnByABoolThatHeldBefore) {
    animator.SetBool("slide", true);  // nothing leads from Stand by it
    Frames(2);
    EXPECT_EQ(animator.currentState(), "Stand");
    animator.Play("Run");
    // The bool outlasts both the frames in Stand and the call to Play, so the first frame in Run
    // finds it true and takes the transition.
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Slide");
}

TEST(AnimatorWithoutStates, UpdatesWithoutAStateMachine) {
    engine::World world;
    auto& animator = world.CreateNode("piece").AddComponent<engine::Animator>();
    animator.SetTrigger("walk");
    world.Frame(kMachineFrame);
    // Without states nothing consumes the trigger, so it stays pending, while the state name is
    // empty and the time stays 0.
    EXPECT_TRUE(animator.IsTriggerPending("walk"));
    EXPECT_EQ(animator.currentState(), "");
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
}

}  // namespace
