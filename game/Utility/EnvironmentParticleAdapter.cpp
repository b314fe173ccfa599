/*
 * Resize measures the combined box of the scene's renderers into _bounds, then Fit stretches each
 * flat box emitter in Particles to it. Fit takes the new area from _bounds, so the measurement has
 * to come first. The guide drawing shows the last measurement and takes no new one.
 */
#include "game/Utility/EnvironmentParticleAdapter.h"

#include "engine/render/DebugDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/Utility/QuarnUtilities.h"

namespace {
constexpr engine::Color kAreaGuide{1.0f, 0.0f, 0.0f, 1.0f};

// The test for zero height is exact, and Fit writes a zero height back, so a fitted emitter still
// qualifies on the next Resize.
bool IsRectangle(const engine::EmissionShapeSettings& shape) {
    return shape.type == engine::EmissionShape::Box && shape.scale.y == 0.0f;
}
}  // namespace

void EnvironmentParticleAdapter::MeasureScene() {
    // The box starts at the origin, so the origin always stays inside.
    _bounds = engine::Bounds();
    std::vector<engine::MeshRenderer*> renderers;
    engine::MeshRenderer::CollectActive(world(), renderers);
    for (const engine::MeshRenderer* renderer : renderers) {
        if (Brevane::QuarnUtilities::ContainsLayer(IgnoreLayers, renderer->node().layer())) {
            continue;
        }
        const engine::Bounds b = renderer->bounds();
        _bounds.Encapsulate(b.Min());
        _bounds.Encapsulate(b.Max());
    }
    // The margin counts twice because the size spans both sides: a width of 20 with Margin 10
    // becomes 40.
    _bounds.size.x += 2.0f * Margin;
    _bounds.size.z += 2.0f * Margin;
}

void EnvironmentParticleAdapter::Resize() {
    MeasureScene();
    for (const engine::Ref<engine::ParticleSystem>& system : Particles) {
        if (system && IsRectangle(system->settings.shape)) {
            Fit(*system);
        }
    }
}

// The rectangle lies in the emitter's xz plane: its area is scale x by scale z.
void EnvironmentParticleAdapter::Fit(engine::ParticleSystem& system) const {
    engine::ParticleSettings& settings = system.settings;
    const int before = settings.bursts.empty() ? 0 : settings.bursts.front().count;
    // The old area has to be read before the scale is overwritten below. 100 particles on 10 x 10
    // have density 1, so 40 x 30 gets 1200; the cast drops any fraction.
    const float area = settings.shape.scale.x * settings.shape.scale.z;
    // A rectangle without area has no density to keep: its count stays.
    const float count = area > 0.0f
                            ? static_cast<float>(before) / area * (_bounds.size.x * _bounds.size.z)
                            : static_cast<float>(before);
    engine::ParticleBurst burst;
    burst.time = 0.0f;
    burst.count = static_cast<int>(count);
    if (settings.bursts.empty()) {
        settings.bursts.push_back(burst);
    } else {
        settings.bursts.front() = burst;
    }
    settings.shape.scale = {_bounds.size.x, 0.0f, _bounds.size.z};
    const engine::Vec3 c = _bounds.center;
    const engine::Vec3 p = transform().position();
    settings.shape.position = {c.x - p.x, 0.0f, c.z - p.z};
}

void EnvironmentParticleAdapter::OnDrawGuidesSelected(engine::DebugDraw& draw) {
    draw.DrawWireBox(engine::Matrix4(), _bounds.center, _bounds.size, kAreaGuide);
}
