/*
 * Copies what it needs from the camera once, then turns world points into pixels and depths. Later
 * camera changes do not reach it.
 */
#include "engine/render/ScreenProjection.h"

#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

// Dividing degrees by 360 gives half the angle in radians: at 90 degrees the tangent is 1, so a
// height of 1000 gives 500 pixels per unit. _height must be declared before the member computed
// from it.
ScreenProjection::ScreenProjection(const Camera& camera)
    : _viewProjection(camera.ViewProjectionMatrix()),
      _position(camera.transform().position()),
      _forward(camera.transform().forward()),
      _near(camera.nearClipPlane),
      _width(static_cast<float>(camera.pixelWidth())),
      _height(static_cast<float>(camera.pixelHeight())),
      _pixelsPerUnitAtDepthOne(
          _height / (2.0f * std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f))) {}

float ScreenProjection::Depth(const Vec3& world) const {
    return Vec3::Dot(world - _position, _forward);
}

Vec3 ScreenProjection::Project(const Vec3& world) const {
    Vec3 ndc = _viewProjection.MultiplyPoint(world);
    return {(ndc.x * 0.5f + 0.5f) * _width, (ndc.y * 0.5f + 0.5f) * _height, Depth(world)};
}

// With the near plane at 1 and depths -1 and 3, the share is 2 / 4, so `from` moves halfway. The
// ends lie on either side of the plane, so the divisor is never zero.
bool ScreenProjection::ClipToView(Vec3& from, Vec3& to) const {
    const float a = Depth(from);
    const float b = Depth(to);
    if (a < _near && b < _near) {
        return false;
    }
    // Depth is linear along the segment, so the crossing is found by proportion.
    if (a < _near) {
        from = Vec3::Lerp(from, to, (_near - a) / (b - a));
    } else if (b < _near) {
        to = Vec3::Lerp(to, from, (_near - b) / (a - b));
    }
    return true;
}

}  // namespace engine
