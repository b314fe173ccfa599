/*
 * Checks how AnimationManager drives the animator of the look being shown and remembers a
 * PlayerState alongside it. An operation sets a trigger or the isSlide flag on the current look,
 * and most of them also record a state; a stage change switches to another look and replays the
 * recorded state there. Fight and HitBoss also schedule work for later, which runs only as the
 * tests step the world. Results are read from each animator's trigger journal, which keeps growing
 * until it is cleared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/Gameplay/AnimationManager.h"
#include "support/ExpectedError.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A piece with two evolution stages, each look with its own animator; stage 0 is shown.
class AnimationManagerTest : public ::testing::Test {
protected:
    AnimationManagerTest() {
        engine::Scenode& piece = world.CreateNode("Piece");
        manager = &piece.AddComponent<AnimationManager>();
        for (const char* look : {"Pawn", "Rook"}) {
            looks.push_back(&world.CreateNode(look, &piece).AddComponent<engine::Animator>());
            // The position in this list is the evolution index that OnEvolutionIndexChanged takes:
            // 0 is Pawn, 1 is Rook.
            manager->allAnimators.emplace_back(looks.back());
        }
        manager->currentAnimation = looks[0];
    }

    // Rounds to the nearest whole number of frames, so 1.1 s is 66 frames even if the division
    // lands slightly below 66.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            world.Frame(kFrame);
        }
    }
    // What the look was asked for: its triggers in order, and "isSlide" when it is set.
    static std::string Asked(const engine::Animator& look) {
        std::string asked;
        for (const std::string& trigger : look.triggerJournal()) {
            asked += trigger + " ";
        }
        if (look.GetBool("isSlide")) {
            asked += "isSlide";
        }
        return asked;
    }

    engine::World world;
    AnimationManager* manager = nullptr;
    std::vector<engine::Animator*> looks;
};

// The asked text has the form that Asked returns: a space follows each trigger but not isSlide,
// and an empty string means nothing was asked for.
struct OperationCase {
    const char* name;
    std::function<void(AnimationManager&)> call;
    const char* asked;
    PlayerState state;
};

TEST_F(AnimationManagerTest, EachOperationSetsItsParameterAndRecordsItsState) {
    const OperationCase cases[] = {
        {"Idle", &AnimationManager::Idle, "idle ", PlayerState::Idle},
        {"Walk", &AnimationManager::Walk, "walk ", PlayerState::Walk},
        {"Fight", &AnimationManager::Fight, "fight ", PlayerState::Lose},  // leaves the state
        {"Win", &AnimationManager::Win, "win ", PlayerState::Idle},        // not Win
        {"Lose", &AnimationManager::Lose, "lose ", PlayerState::Lose},
        {"Slide", &AnimationManager::Slide, "isSlide", PlayerState::slide},
        {"StopSlide", &AnimationManager::StopSlide, "", PlayerState::Lose},  // leaves the state
        {"HitBoss", &AnimationManager::HitBoss, "fight ", PlayerState::Lose},
        {"moving", [](AnimationManager& m) { m.OnPlayerMovingChanged(true); }, "walk ",
         PlayerState::Walk},
        {"stopped", [](AnimationManager& m) { m.OnPlayerMovingChanged(false); }, "idle ",
         PlayerState::Idle},
    };
    for (const OperationCase& c : cases) {
        // Starting from Lose makes an operation that leaves the state alone show up as Lose
        // afterwards.
        manager->currentState = PlayerState::Lose;
        looks[0]->ClearJournal();
        // StopSlide starts with the flag set, so its empty result proves that it cleared the flag.
        // The others start without it, so Slide has to set it.
        looks[0]->SetBool("isSlide", c.name == std::string("StopSlide"));
        // No frame runs in this loop, so the delayed follow-ups of Fight and HitBoss stay out of
        // the journal.
        c.call(*manager);
        EXPECT_EQ(Asked(*looks[0]), c.asked) << c.name;
        EXPECT_EQ(manager->currentState, c.state) << c.name;
        EXPECT_EQ(Asked(*looks[1]), "") << c.name << " reached a look that is not shown";
    }
}

struct StageChangeCase {
    PlayerState state;
    const char* asked;
    PlayerState stateAfter;
};

// The state is replayed through its usual effect: a recorded Win triggers win on the new look and
// leaves Idle behind, just as calling Win does.
TEST_F(AnimationManagerTest, StageChangeReappliesTheStateOnTheNewLook) {
    const StageChangeCase cases[] = {
        {PlayerState::Idle, "idle ", PlayerState::Idle},
        {PlayerState::Walk, "walk ", PlayerState::Walk},
        {PlayerState::Fight, "fight ", PlayerState::Fight},
        {PlayerState::Win, "win ", PlayerState::Idle},
        {PlayerState::Lose, "lose ", PlayerState::Lose},
        {PlayerState::slide, "isSlide", PlayerState::slide},
    };
    for (const StageChangeCase& c : cases) {
        for (engine::Animator* look : looks) {
            look->ClearJournal();
            look->SetBool("isSlide", false);
        }
        // The previous case left the second look current, so the first is put back to make the
        // index change a real switch.
        manager->currentAnimation = looks[0];
        manager->currentState = c.state;
        manager->OnEvolutionIndexChanged(1);
        EXPECT_EQ(manager->currentAnimation.Get(), looks[1]);
        EXPECT_EQ(Asked(*looks[1]), c.asked) << static_cast<int>(c.state);
        EXPECT_EQ(Asked(*looks[0]), "") << static_cast<int>(c.state);
        EXPECT_EQ(manager->currentState, c.stateAfter) << static_cast<int>(c.state);
    }
}

TEST_F(AnimationManagerTest, StateLivesOnAcrossStageChangesAfterWinAndStopSlide) {
    // Win records Idle, so the next look is asked for idle and does not repeat the win.
    manager->Win();
    manager->OnEvolutionIndexChanged(1);
    EXPECT_EQ(Asked(*looks[1]), "idle ");

    looks[0]->ClearJournal();
    manager->Slide();
    // StopSlide clears the flag on the current look but keeps the slide state, so the stage change
    // below sets isSlide again on the other look.
    manager->StopSlide();
    EXPECT_EQ(Asked(*looks[1]), "idle ");
    manager->OnEvolutionIndexChanged(0);
    EXPECT_EQ(Asked(*looks[0]), "isSlide");
    EXPECT_EQ(manager->currentState, PlayerState::slide);
}

TEST_F(AnimationManagerTest, StageOutsideTheLooksIsAnErrorAndChangesNothing) {
    // With two looks the valid indexes are 0 and 1; these are the nearest ones outside on either
    // side.
    for (int index : {-1, 2}) {
        engine::Log::Capture capture;
        ExpectedError expected("out of range");
        manager->currentState = PlayerState::Walk;
        manager->OnEvolutionIndexChanged(index);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "out of range")) << index;
        EXPECT_EQ(manager->currentAnimation.Get(), looks[0]) << index;
        EXPECT_EQ(Asked(*looks[0]), "") << index;
    }
}

TEST_F(AnimationManagerTest, WithoutALookTheStateIsStillRecorded) {
    manager->currentAnimation = nullptr;
    manager->Walk();
    manager->Slide();
    EXPECT_EQ(manager->currentState, PlayerState::slide);
    // The stage change supplies a look again, and only the last recorded state reaches it: the
    // earlier walk is not replayed.
    manager->OnEvolutionIndexChanged(1);
    EXPECT_EQ(Asked(*looks[1]), "isSlide");
}

TEST_F(AnimationManagerTest, FightGoesBackToTheRememberedStateAfterTheDelayInGameTime) {
    manager->delayToContinueWalk = 0.6f;
    manager->Walk();
    looks[0]->ClearJournal();
    world.time().setTimeScale(0.5f);  // the delay lasts 1.2 s of real time
    manager->Fight();
    EXPECT_EQ(Asked(*looks[0]), "fight ");
    // At half speed this is 0.55 s of game time, short of the 0.6 s delay; the further 0.2 s below
    // brings it to 0.65 s.
    Seconds(1.1f);
    EXPECT_EQ(Asked(*looks[0]), "fight ");
    EXPECT_EQ(manager->currentState, PlayerState::Walk);
    Seconds(0.2f);
    EXPECT_EQ(Asked(*looks[0]), "fight walk ");
    EXPECT_EQ(manager->currentState, PlayerState::Walk);
}

TEST_F(AnimationManagerTest, EveryFightSchedulesItsOwnReturn) {
    manager->delayToContinueWalk = 0.5f;
    manager->Walk();
    looks[0]->ClearJournal();
    manager->Fight();
    Seconds(0.2f);
    manager->Fight();
    // The returns fall due 0.5 s after each Fight, at 0.5 s and 0.7 s from the first. Both arrive,
    // so the second Fight does not cancel or postpone the first return.
    Seconds(1.0f);
    EXPECT_EQ(Asked(*looks[0]), "fight fight walk walk ");
}

struct BossCase {
    float delayToContinueWalk;
    const char* asked;
};

// HitBoss leads to two delayed calls, the return to the remembered state and the win. The win's
// delay lies between the two values tried here, so each case gives the opposite order.
TEST_F(AnimationManagerTest, HitBossEndsInWinOrTheRememberedStateByWhichDelayIsLonger) {
    const BossCase cases[] = {
        {0.8f, "fight win idle "},  // the return comes after the win, from Idle
        {0.3f, "fight walk win "},  // the walk comes back first, the win last
    };
    for (const BossCase& c : cases) {
        manager->delayToContinueWalk = c.delayToContinueWalk;
        // Sets the remembered state anew, since the previous case ended in Idle and its return
        // would otherwise ask for idle.
        manager->Walk();
        looks[0]->ClearJournal();
        manager->HitBoss();
        // Long enough for both delayed calls to run, so none spills over into the next case.
        Seconds(1.0f);
        EXPECT_EQ(Asked(*looks[0]), c.asked) << c.delayToContinueWalk;
        EXPECT_EQ(manager->currentState, PlayerState::Idle) << c.delayToContinueWalk;
    }
}

}  // namespace
