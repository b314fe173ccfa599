/*
 * Finds the main camera among the active ones, and turns its node's pose and pixel size into the
 * matrices that place world points on the screen.
 */
#include "engine/render/Camera.h"

#include "engine/render/ActiveRegistry.h"
#include "engine/scene/Scenode.h"

namespace engine {

// Of several tagged cameras the first to become active wins; null when there is none.
Camera* Camera::Main(const World& world) {
    return ActiveRegistry<Camera>::FindFirst(
        world, [](const Camera& camera) { return camera.node().CompareTag(kMainCameraTag); });
}

void Camera::SetPixelSize(int width, int height) {
    // An empty size keeps the last one, as aspect() divides by the height.
    if (width > 0 && height > 0) {
        _pixelWidth = width;
        _pixelHeight = height;
    }
}

Matrix4 Camera::ViewMatrix() const {
    return Matrix4::CameraView(transform().position(), transform().rotation());
}

Matrix4 Camera::ProjectionMatrix() const {
    return Matrix4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 ndc = ViewProjectionMatrix().MultiplyPoint(world);
    float depth = Vec3::Dot(world - transform().position(), transform().forward());
    // At 540 pixels wide, ndc.x of -1, 0 and 1 gives 0, 270 and 540.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(_pixelWidth),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(_pixelHeight), depth};
}

void Camera::OnEnable() {
    ActiveRegistry<Camera>::Add(this);
}

void Camera::OnDisable() {
    ActiveRegistry<Camera>::Remove(this);
}

}  // namespace engine
