/*
 * Starts the target effect if it is idle. OnValidate fills an empty target from the same node;
 * without a target, PlayIfNotPlaying does nothing.
 */
#include "game/Utility/ParticleSystemHelper.h"

#include "engine/scene/Scenode.h"

void ParticleSystemHelper::OnValidate() {
    if (!particleSystemTarget) {
        particleSystemTarget = node().GetComponent<engine::ParticleSystem>();
    }
}

void ParticleSystemHelper::PlayIfNotPlaying() {
    engine::ParticleSystem* target = particleSystemTarget.Get();
    if (target && !target->isPlaying()) {
        target->Play();
    }
}
