/*
 * Writes one random number into the animator's "Offset" parameter, then disables itself even when
 * the node has no animator.
 */
#include "game/Gameplay/AnimationDelay.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

void AnimationDelay::OnStart() {
    if (auto* animator = node().GetComponent<engine::Animator>()) {
        animator->SetFloat("Offset", world().random().Value());
    }
    setEnabled(false);
}
