#pragma once

#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"

// Stretches flat rectangular emitters (box shapes with no height) over the ground that the
// scene's renderers cover, plus `Margin` on each side, keeping as many particles per unit of
// area as they had. Called from configuration once a level is in place.
class EnvironmentParticleAdapter : public engine::Behaviour {
public:
    float Margin = 10.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> Particles;
    engine::LayerMask IgnoreLayers;

    void Resize();
    const engine::Bounds& bounds() const { return _bounds; }

protected:
    // The area last computed, as a red wire box.
    void OnDrawGuidesSelected(engine::DebugDraw& draw) override;

private:
    void MeasureScene();
    void Fit(engine::ParticleSystem& system) const;

    engine::Bounds _bounds;
};
