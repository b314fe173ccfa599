#include "game/Presentation/PieceAnimatorController.h"

#include "engine/anim/Animator.h"
#include "game/Gameplay/StateMachineLoopChangeBhv.h"

namespace PieceAnimatorController {

namespace {

struct TriggeredState {
    const char* name;
    float length;  // without a clip; a clip sets its own
    const char* trigger;
    float fadeSeconds;
};

// Idle comes first: it is where a piece starts. A strike and a fall cut in almost at once, a
// change of pace blends in.
constexpr TriggeredState kTriggeredStates[] = {
    {"Idle", 1.0f, "idle", 0.2f}, {"Walk", 0.8f, "walk", 0.15f}, {"Fight", 0.5f, "fight", 0.05f},
    {"Win", 1.5f, "win", 0.1f},   {"Lose", 1.2f, "lose", 0.05f},
};
constexpr float kSlideLength = 1.0f;
constexpr float kSlideFadeSeconds = 0.25f;

void SetClips(engine::Animator& animator, const PieceClips::Clips& clips) {
    for (const auto& clip : clips) {
        if (animator.HasState(clip->name())) {
            animator.SetClip(clip->name(), clip);
        }
    }
}

}  // namespace

void Fill(engine::Animator& animator, const PieceClips::Clips& clips) {
    using Condition = engine::Animator::Condition;
    for (const TriggeredState& state : kTriggeredStates) {
        animator.AddState(state.name, state.length);
        animator.AddAnyStateTransition(Condition::Trigger(state.trigger), state.name,
                                       state.fadeSeconds);
    }
    animator.AddState("Slide", kSlideLength);
    // Only a piece on its way slides; a fight, a win or a loss plays out first.
    animator.AddTransition("Idle", Condition::Bool("isSlide", true), "Slide", kSlideFadeSeconds);
    animator.AddTransition("Walk", Condition::Bool("isSlide", true), "Slide", kSlideFadeSeconds);
    animator.AddTransition("Slide", Condition::Bool("isSlide", false), "Idle", kSlideFadeSeconds);
    animator.AddStateBehaviour<StateMachineLoopChangeBhv>("Fight").stateAfterLoop = "idle";
    SetClips(animator, clips);
}

}  // namespace PieceAnimatorController
