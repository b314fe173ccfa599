/*
 * Sets the chosen trigger on updates where the state's normalized time is past 1.
 */
#include "game/Gameplay/StateMachineLoopChangeBhv.h"

#include "engine/anim/Animator.h"

void StateMachineLoopChangeBhv::OnStateUpdate(engine::Animator& animator) {
    if (animator.normalizedTime() > 1.0f) {
        animator.SetTrigger(stateAfterLoop);
    }
}
