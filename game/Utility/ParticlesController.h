#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// Play, stop and clear for a particle effect, as operations configuration can bind; the
// effect of its own node unless another is set before the first frame.
class ParticlesController : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particle;

    void Play();
    void Stop();
    void Clear();

protected:
    void OnStart() override;
};
