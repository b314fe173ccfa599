#include "game/Camera/CameraAutoFOV.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// A resolution that scales both sides keeps the shape: only a new shape is worth a log line.
constexpr float kLoggedChange = 0.01f;
}  // namespace

float CameraAutoFOV::FittedVerticalFOV(float referenceVerticalFOV, float referenceAspectRatio,
                                       float aspect) {
    float halfHorizontal =
        std::atan(std::tan(referenceVerticalFOV * 0.5f * kDegToRad) * referenceAspectRatio);
    return 2.0f * std::atan(std::tan(halfHorizontal) / aspect) / kDegToRad;
}

void CameraAutoFOV::OnCreate() {
    FitToScreen();
}

// Runs while paused too, so a window resized on the pause menu shows the right view behind it.
// A changed shape is named in the log, so the fit a device got can be read off its console.
void CameraAutoFOV::OnUpdate() {
    const engine::Input& input = world().input();
    if (input.screenWidth() == _fittedWidth && input.screenHeight() == _fittedHeight) {
        return;
    }
    const float before = engine::Camera::Main(world())->fieldOfView;
    FitToScreen();
    const float after = engine::Camera::Main(world())->fieldOfView;
    if (std::fabs(after - before) > kLoggedChange) {
        char line[96];
        std::snprintf(line, sizeof line, "CameraAutoFOV: %dx%d screen, %.2f degrees vertical",
                      _fittedWidth, _fittedHeight, static_cast<double>(after));
        engine::Log::Info(line);
    }
}

void CameraAutoFOV::FitToScreen() {
    engine::Camera& camera = *engine::Camera::Main(world());
    // The renderer sizes the camera to the screen when it draws, which is after this: size it
    // now so that its aspect is the screen's.
    const engine::Input& input = world().input();
    _fittedWidth = input.screenWidth();
    _fittedHeight = input.screenHeight();
    camera.SetPixelSize(_fittedWidth, _fittedHeight);
    camera.fieldOfView =
        FittedVerticalFOV(referenceVerticalFOV, referenceAspectRatio, camera.aspect());
}
