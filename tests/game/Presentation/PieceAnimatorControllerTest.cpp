/*
 * Checks the state graph that PieceAnimatorController::Fill sets up in an Animator. The first test
 * puts the animator in a given state, applies a trigger or the slide flag, and looks at the state
 * one frame later. The second starts from the default state and lets a fight run out by itself.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "game/Presentation/PieceAnimatorController.h"

namespace {

constexpr float kControllerFrame = 1.0f / 60.0f;

struct ControllerCase {
    const char* from;
    const char* trigger;  // or null for the bool below
    bool isSlide;
    const char* to;
};

TEST(PieceAnimatorController, TriggersAndTheSlideFlagLeadBetweenThePieceStates) {
    // The slide flag leads in from Idle and Walk but not from Win or Lose, and a fight trigger
    // leaves Slide even while the flag is still on.
    const ControllerCase cases[] = {
        {"Idle", "walk", false, "Walk"},   {"Walk", "idle", false, "Idle"},
        {"Walk", "fight", false, "Fight"}, {"Fight", "win", false, "Win"},
        {"Walk", "lose", false, "Lose"},   {"Lose", "walk", false, "Walk"},
        {"Idle", nullptr, true, "Slide"},  {"Walk", nullptr, true, "Slide"},
        {"Slide", nullptr, false, "Idle"}, {"Slide", "fight", true, "Fight"},
        {"Win", nullptr, true, "Win"},     {"Lose", nullptr, true, "Lose"},
    };
    for (const ControllerCase& c : cases) {
        engine::World world;
        auto& animator = world.CreateNode("piece").AddComponent<engine::Animator>();
        PieceAnimatorController::Fill(animator);
        // For cases that begin in Slide the flag is already on during the first frame; Play then
        // forces the starting state whatever that frame did. Wrapping the literal in a string
        // compares text and not pointers.
        animator.SetBool("isSlide", c.from == std::string("Slide"));
        world.Frame(kControllerFrame);
        animator.Play(c.from);
        animator.SetBool("isSlide", c.isSlide);
        if (c.trigger) {
            animator.SetTrigger(c.trigger);
        }
        world.Frame(kControllerFrame);
        EXPECT_EQ(animator.currentState(), c.to)
            << c.from << " + " << (c.trigger ? c.trigger : "isSlide");
    }
}

TEST(PieceAnimatorController, PieceStartsStandingAndAFightEndsOnItsOwn) {
    engine::World world;
    auto& animator = world.CreateNode("piece").AddComponent<engine::Animator>();
    PieceAnimatorController::Fill(animator);
    world.Frame(kControllerFrame);
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.SetTrigger("fight");
    world.Frame(kControllerFrame);
    EXPECT_EQ(animator.currentState(), "Fight");
    // The limit of 60 frames, one second, makes a fight that never ends fail the check below and
    // not hang the test.
    for (int i = 0; i < 60 && animator.currentState() != "Idle"; ++i) {
        world.Frame(kControllerFrame);
    }
    EXPECT_EQ(animator.currentState(), "Idle");
    // The test itself only sets "fight", so this trigger was set when the fight ended.
    EXPECT_TRUE(animator.WasTriggerSet("idle"));
}

}  // namespace
