#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Starts a particle effect only when it is not already playing, so repeated requests do not
// restart its cycle.
class ParticleSystemHelper : public engine::Behaviour {
public:
    void PlayIfNotPlaying();

    // The authoring step: the effect of the same node when none is set.
    void OnValidate();
    void setTarget(engine::ParticleSystem* system) { particleSystemTarget = system; }

private:
    engine::Ref<engine::ParticleSystem> particleSystemTarget;
};
