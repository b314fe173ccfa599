/*
 * Stores a polyline's points and answers what is needed to draw it: world positions, and width and
 * colour blended between the two ends. Enabling and disabling keep the registry that CollectActive
 * reads up to date.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/ActiveRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::setPositionCount(int count) {
    // A negative count becomes 0, since the unsigned cast would otherwise turn it into a huge
    // size.
    _positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    // A negative index casts to a huge one, so at() throws for it too.
    _positions.at(static_cast<std::size_t>(index)) = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return _positions.at(static_cast<std::size_t>(index));
}

Vec3 LineRenderer::WorldPosition(int index) const {
    const Vec3& p = _positions.at(static_cast<std::size_t>(index));
    return useWorldSpace ? p : transform().TransformPoint(p);
}

float LineRenderer::WidthAt(float share) const {
    // Not clamped: widths 0.1 to 0.3 give 0.2 at share 0.5, but 0.4 at 1.5.
    return startWidth + (endWidth - startWidth) * share;
}

Color LineRenderer::ColorAt(float share) const {
    return Color::Lerp(startColor, endColor, share);
}

void LineRenderer::CollectActive(const World& world, std::vector<LineRenderer*>& out) {
    ActiveRegistry<LineRenderer>::Collect(world, out);
}

void LineRenderer::OnEnable() {
    ActiveRegistry<LineRenderer>::Add(this);
}

void LineRenderer::OnDisable() {
    ActiveRegistry<LineRenderer>::Remove(this);
}

}  // namespace engine
