/*
 * Checks the camera's mapping from world to screen points, the lookup of the main camera by tag
 * within a world, and a light's direction. Screen points have their origin at the bottom left, in
 * pixels, with the distance ahead of the camera as z.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

TEST(CameraTest, WorldPointsLandWhereAPortraitScreenShowsThem) {
    World world;
    Scenode& node = world.CreateNode("Camera");
    node.transform().setPosition({0, 0, -10});
    auto& camera = node.AddComponent<Camera>();
    camera.SetPixelSize(540, 960);
    // Ten units ahead, the half height is 10 * tan(45 degrees) = 10 and the half width 10 * 540 /
    // 960 = 5.625, which are the edge points used below.
    camera.fieldOfView = 90.0f;  // the top edge is as far above the axis as the point is ahead

    struct Case {
        const char* note;
        Vec3 world;
        Vec3 screen;
    };
    const Case cases[] = {
        {"straight ahead: the centre", {0, 0, 0}, {270, 480, 10}},
        {"top edge at 45 degrees up", {0, 10, 0}, {270, 960, 10}},
        {"right edge: half the height times the aspect",
         {10 * 540.0f / 960.0f, 0, 0},
         {540, 480, 10}},
        {"behind the camera: negative depth", {0, 0, -20}, {270, 480, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Vec3 s = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f);
        EXPECT_NEAR(s.y, c.screen.y, 0.05f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    }

    // Turned to look along +x, a point on +x is ahead and one on +z lies to the left.
    node.transform().setPosition({});
    node.transform().setRotation(Quat::LookRotation({1, 0, 0}));
    EXPECT_NEAR(camera.WorldToScreenPoint({5, 0, 0}).x, 270, 0.05f);
    EXPECT_LT(camera.WorldToScreenPoint({5, 0, 1}).x, 270);
}

TEST(CameraTest, MainCameraIsTheActiveOneTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    // Added first and active, yet it must be passed over: the tag decides, not the order.
    auto& untagged = world.CreateNode("Other").AddComponent<Camera>();
    Scenode& mainNode = world.CreateNode("Main");
    mainNode.setTag(Camera::kMainCameraTag);
    auto& tagged = mainNode.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &tagged);
    mainNode.SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
    mainNode.SetActive(true);
    EXPECT_EQ(Camera::Main(world), &tagged);

    World other;  // another world's cameras are not this one's
    EXPECT_EQ(Camera::Main(other), nullptr);
    // Destroyed at once, with no frame run in between, so the next lookup must already find
    // nothing.
    world.DestroyImmediate(mainNode);
    EXPECT_EQ(Camera::Main(world), nullptr);
    (void)untagged;
}

TEST(CameraTest, LightShinesAlongItsNodesForward) {
    World world;
    Scenode& node = world.CreateNode("Sun");
    auto& light = node.AddComponent<Light>();
    // A positive pitch of 90 turns forward from (0, 0, 1) to (0, -1, 0), hence the y of -1.
    node.transform().setEulerAngles({90, 0, 0});  // pitched down
    EXPECT_NEAR(light.direction().y, -1.0f, 1e-5f);
    EXPECT_EQ(Light::Main(world), &light);
}

}  // namespace
}  // namespace engine
