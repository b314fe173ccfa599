#include "game/Content/PieceAnimatorController.h"

#include "engine/anim/Animator.h"
#include "game/Gameplay/StateMachineLoopChangeBhv.h"

namespace PieceAnimatorController {

namespace {

struct TriggeredState {
    const char* name;
    float length;
    const char* trigger;
};

// Idle comes first: it is where a piece starts.
constexpr TriggeredState kTriggeredStates[] = {
    {"Idle", 1.0f, "idle"}, {"Walk", 0.8f, "walk"}, {"Fight", 0.5f, "fight"},
    {"Win", 1.5f, "win"},   {"Lose", 1.2f, "lose"},
};
constexpr float kSlideLength = 1.0f;

}  // namespace

void Fill(engine::Animator& animator) {
    using Condition = engine::Animator::Condition;
    for (const TriggeredState& state : kTriggeredStates) {
        animator.AddState(state.name, state.length);
        animator.AddAnyStateTransition(Condition::Trigger(state.trigger), state.name);
    }
    animator.AddState("Slide", kSlideLength);
    // Only a piece on its way slides; a fight, a win or a loss plays out first.
    animator.AddTransition("Idle", Condition::Bool("isSlide", true), "Slide");
    animator.AddTransition("Walk", Condition::Bool("isSlide", true), "Slide");
    animator.AddTransition("Slide", Condition::Bool("isSlide", false), "Idle");
    animator.AddStateBehaviour<StateMachineLoopChangeBhv>("Fight").stateAfterLoop = "idle";
}

}  // namespace PieceAnimatorController
