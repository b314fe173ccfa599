/*
 * Keeps the editor's view as a ground point and a distance, and turns screen positions back into
 * points of the level. Zoom and Pan change only those two values, and OnRender moves the main
 * camera to match while active is set. GroundPoint works from the camera it is given, so it
 * follows the view last applied there.
 */
#include "editor/EditorCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Quat.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kZoomPerNotch = 0.875f;

}  // namespace

void EditorCamera::Zoom(float notches) {
    // Powers make notches add up: one takes 45 to about 39.4, and minus one undoes it unless a
    // limit was hit.
    distance = std::clamp(distance * std::pow(kZoomPerNotch, notches), kNearest, kFarthest);
}

void EditorCamera::Pan(const engine::Vec3& shift) {
    target = target + engine::Vec3{shift.x, 0.0f, shift.z};
}

engine::Vec3 EditorCamera::Position() const {
    const float pitch = kPitchDegrees * kDegrees;
    return target + engine::Vec3{0.0f, std::sin(pitch), -std::cos(pitch)} * distance;
}

std::optional<engine::Vec3> EditorCamera::GroundPoint(const engine::Camera& camera,
                                                      engine::Vec2 screen, float height) const {
    const engine::Transform& view = camera.transform();
    const float halfHeight = std::tan(camera.fieldOfView * 0.5f * kDegrees);
    const float nx = 2.0f * screen.x / static_cast<float>(camera.pixelWidth()) - 1.0f;
    const float ny = 2.0f * screen.y / static_cast<float>(camera.pixelHeight()) - 1.0f;
    const engine::Vec3 ray = view.forward() + view.right() * (nx * halfHeight * camera.aspect()) +
                             view.up() * (ny * halfHeight);
    const engine::Vec3 from = view.position();
    // A ray almost level with the plane would divide by nearly zero.
    if (std::abs(ray.y) < 1e-5f) {
        return std::nullopt;
    }
    const float along = (height - from.y) / ray.y;
    // The plane lies behind the camera.
    if (along <= 0.0f) {
        return std::nullopt;
    }
    return from + ray * along;
}

void EditorCamera::OnRender(engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    if (!active || !camera) {
        return;
    }
    const engine::Vec3 from = Position();
    camera->transform().setPosition(from);
    camera->transform().setRotation(engine::Quat::LookRotation(target - from));
    // Only ever raised, to at least 520.
    camera->farClipPlane = std::max(camera->farClipPlane, kFarthest * 2.0f);
}
