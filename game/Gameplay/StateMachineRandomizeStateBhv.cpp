/*
 * Draws a random variant on state entry and writes it to one animator parameter, as an integer or,
 * for a blend tree, as a float.
 */
#include "game/Gameplay/StateMachineRandomizeStateBhv.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

void StateMachineRandomizeStateBhv::OnStateEnter(engine::Animator& animator) {
    engine::Random& random = animator.world().random();
    if (!useBlendTree) {
        animator.SetInteger(parameterName, random.Range(Min, Max + 1));
        return;
    }
    // The step between variants is 1 / (Max - Min): without a range there is no step.
    if (Max <= Min) {
        engine::Log::Error("StateMachineRandomizeStateBhv: Max must be greater than Min for \"" +
                           parameterName + "\" on " + animator.node().name());
        // Nothing is written here, so the parameter keeps its earlier value and the division below
        // cannot meet a zero range.
        return;
    }
    const int variant = random.Range(0, Max + 1);
    animator.SetFloat(parameterName,
                      static_cast<float>(variant) * (1.0f / static_cast<float>(Max - Min)));
}
