#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/Gameplay/PlayerState.h"

// Turns the gameplay moments of one piece of the player's side into animator parameters and
// remembers what the piece is doing, so that a new look (a new evolution stage) or the end of a
// fight picks the same motion up again.
class AnimationManager : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> currentAnimation;
    // Entry i belongs to evolution stage i.
    std::vector<engine::Ref<engine::Animator>> allAnimators;
    PlayerState currentState = PlayerState::Idle;
    float delayToContinueWalk = 0.0f;

    void OnEvolutionIndexChanged(int index);
    void Idle();
    void Walk();
    // Strikes, then goes back to the remembered state after delayToContinueWalk.
    void Fight();
    // Strikes the boss and celebrates half a second later.
    void HitBoss();
    void Win();
    void Lose();
    void Slide();
    void StopSlide();
    void OnPlayerMovingChanged(bool isMoving);
    // A new level starts with every look standing at once: no fall left over from the last
    // run, and no getting up in view.
    void StandAtLevelStart();

private:
    void AfterFight();
    void Apply(PlayerState state);
    void SetTrigger(const char* name);
    static void DropPendingTriggers(engine::Animator& animator);
    void SetSlide(bool isSliding);
};
