#include "game/Camera/CameraAutoFOV.h"

#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

float CameraAutoFOV::FittedVerticalFOV(float referenceVerticalFOV, float referenceAspectRatio,
                                       float aspect) {
    float halfHorizontal =
        std::atan(std::tan(referenceVerticalFOV * 0.5f * kDegToRad) * referenceAspectRatio);
    return 2.0f * std::atan(std::tan(halfHorizontal) / aspect) / kDegToRad;
}

void CameraAutoFOV::OnCreate() {
    engine::Camera& camera = *engine::Camera::Main(world());
    // The renderer sizes the camera to the screen when it first draws, which is after this:
    // size it now so that its aspect is the screen's.
    const engine::Input& input = world().input();
    camera.SetPixelSize(input.screenWidth(), input.screenHeight());
    camera.fieldOfView =
        FittedVerticalFOV(referenceVerticalFOV, referenceAspectRatio, camera.aspect());
}
