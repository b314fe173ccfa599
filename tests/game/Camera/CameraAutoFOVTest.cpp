#include "game/Camera/CameraAutoFOV.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float HorizontalFOV(float vertical, float aspect) {
    return 2.0f * std::atan(std::tan(vertical * 0.5f * kDegToRad) * aspect) / kDegToRad;
}

TEST(CameraAutoFOV, KeepsTheReferenceScreensHorizontalViewOnEveryScreen) {
    // columns: screen width, height, expected vertical field of view with the defaults
    struct Case {
        int width;
        int height;
        float vertical;
    } cases[] = {
        {1080, 1920, 60.0f},   // the reference 9:16 screen keeps its field of view
        {1080, 2340, 70.26f},  // 9:19.5, taller: more to see above and below
        {1536, 2048, 46.83f},  // 3:4, wider: less
        {1920, 1080, 20.70f},  // landscape
    };
    for (const Case& c : cases) {
        engine::World world;
        world.input().SetScreenSize(c.width, c.height);
        engine::Scenode& cameraNode = world.CreateNode("Main Camera");
        cameraNode.setTag(engine::Camera::kMainCameraTag);
        engine::Camera& camera = cameraNode.AddComponent<engine::Camera>();
        CameraAutoFOV& fit = cameraNode.AddComponent<CameraAutoFOV>();
        EXPECT_NEAR(camera.fieldOfView, c.vertical, 0.01f) << c.width << "x" << c.height;
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        EXPECT_NEAR(HorizontalFOV(camera.fieldOfView, aspect),
                    HorizontalFOV(fit.referenceVerticalFOV, fit.referenceAspectRatio), 1e-3f);
    }
}

TEST(CameraAutoFOV, OtherReferencesFitTheSameWay) {
    // columns: reference vertical, reference aspect, screen aspect, expected vertical
    struct Case {
        float referenceVertical;
        float referenceAspect;
        float aspect;
        float expected;
    } cases[] = {
        {40.0f, 0.5f, 0.5f, 40.0f},  // the reference screen itself
        {40.0f, 0.5f, 1.0f, 20.63f},
        {90.0f, 1.0f, 0.5f, 126.87f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(
            CameraAutoFOV::FittedVerticalFOV(c.referenceVertical, c.referenceAspect, c.aspect),
            c.expected, 0.01f);
    }
}

// A window or a page reports its real size after the scene is built, and may be resized or
// turned later: the fit follows, and the last size wins.
TEST(CameraAutoFOV, RefitsWhenTheScreenChangesSize) {
    engine::World world;
    engine::Scenode& cameraNode = world.CreateNode("Main Camera");
    cameraNode.setTag(engine::Camera::kMainCameraTag);
    engine::Camera& camera = cameraNode.AddComponent<engine::Camera>();
    cameraNode.AddComponent<CameraAutoFOV>();
    EXPECT_NEAR(camera.fieldOfView, 60.0f, 0.01f) << "the default screen is 9:16";
    // columns: screen width, height, expected vertical field of view
    struct Case {
        int width;
        int height;
        float vertical;
    } cases[] = {
        {1080, 2340, 70.26f},
        {1080, 1440, 46.83f},
        {1440, 1080, 27.38f},  // the tablet turned
        {720, 1280, 60.0f},
    };
    for (const Case& c : cases) {
        world.input().SetScreenSize(c.width, c.height);
        world.Frame(0.1f);
        EXPECT_NEAR(camera.fieldOfView, c.vertical, 0.01f) << c.width << "x" << c.height;
        EXPECT_EQ(camera.pixelWidth(), c.width);
    }
}

}  // namespace
