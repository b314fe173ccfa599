/*
 * Maps gameplay calls to triggers on the current look's animator and keeps the lasting ones in
 * currentState. Apply replays the stored state through the same public methods, which is how a
 * newly chosen look catches up and how a strike ends. Fight stores no state of its own, so
 * AfterFight returns to whatever is current when the delay runs out, not when the strike began.
 */
#include "game/Gameplay/AnimationManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scenode.h"

namespace {

constexpr float kWinDelayAfterBossHit = 0.5f;
// Holds each trigger name that this class sets. A new trigger has to be added here too, or
// StandAtLevelStart would leave it pending.
constexpr const char* kStateTriggers[] = {"idle", "walk", "fight", "win", "lose"};
constexpr const char* kIdleState = "Idle";

}  // namespace

void AnimationManager::OnEvolutionIndexChanged(int index) {
    // A bad index is logged and changes nothing: the old look and its state stay in use.
    if (index < 0 || static_cast<std::size_t>(index) >= allAnimators.size()) {
        engine::Log::Error("AnimationManager: evolution index " + std::to_string(index) +
                           " is out of range on " + node().name());
        return;
    }
    currentAnimation = allAnimators[static_cast<std::size_t>(index)];
    // Only currentAnimation receives triggers, so the new look has missed the earlier ones and
    // needs the state sent again.
    Apply(currentState);
}

void AnimationManager::Idle() {
    currentState = PlayerState::Idle;
    SetTrigger("idle");
}

void AnimationManager::Walk() {
    SetTrigger("walk");
    currentState = PlayerState::Walk;
}

void AnimationManager::Fight() {
    SetTrigger("fight");
    Invoke([this] { AfterFight(); }, delayToContinueWalk);
}

void AnimationManager::HitBoss() {
    Fight();
    // Two calls are now pending, and delayToContinueWalk decides their order. Below 0.5 the
    // remembered state resumes before the celebration; above it, AfterFight comes second and
    // applies the Idle that Win stored.
    Invoke([this] { Win(); }, kWinDelayAfterBossHit);
}

void AnimationManager::Win() {
    SetTrigger("win");
    // The celebration is a one-off: whatever comes next starts from standing.
    currentState = PlayerState::Idle;
}

void AnimationManager::Lose() {
    SetTrigger("lose");
    currentState = PlayerState::Lose;
}

void AnimationManager::Slide() {
    SetSlide(true);
    currentState = PlayerState::slide;
}

void AnimationManager::StopSlide() {
    SetSlide(false);
}

void AnimationManager::OnPlayerMovingChanged(bool isMoving) {
    if (isMoving) {
        Walk();
    } else {
        Idle();
    }
}

void AnimationManager::AfterFight() {
    Apply(currentState);
}

void AnimationManager::Apply(PlayerState state) {
    switch (state) {
        case PlayerState::Idle:
            Idle();
            return;
        case PlayerState::Walk:
            Walk();
            return;
        case PlayerState::Fight:
            Fight();
            return;
        case PlayerState::Win:
            Win();
            return;
        case PlayerState::Lose:
            Lose();
            return;
        case PlayerState::slide:
            Slide();
            return;
    }
    // Reached only by a value outside the cases above, since each of them returns.
    engine::Log::Error("AnimationManager: state " + std::to_string(static_cast<int>(state)) +
                       " is out of range on " + node().name());
}

// A piece whose look has no animator still keeps track of its state, so the next look it gets
// shows the right motion.
void AnimationManager::SetTrigger(const char* name) {
    if (engine::Animator* animator = currentAnimation.Get()) {
        animator->SetTrigger(name);
    }
}

void AnimationManager::StandAtLevelStart() {
    currentState = PlayerState::Idle;
    for (const engine::Ref<engine::Animator>& look : allAnimators) {
        if (engine::Animator* animator = look.Get()) {
            // Triggers go before Play, because one still waiting could pull the animator straight
            // out of the idle state.
            DropPendingTriggers(*animator);
            animator->Play(kIdleState);
        }
    }
}

void AnimationManager::DropPendingTriggers(engine::Animator& animator) {
    for (const char* trigger : kStateTriggers) {
        animator.ResetTrigger(trigger);
    }
}

void AnimationManager::SetSlide(bool isSliding) {
    if (engine::Animator* animator = currentAnimation.Get()) {
        animator->SetBool("isSlide", isSliding);
    }
}
