/*
 * Checks how canvas elements follow a point in the world and how images in the world get overlay
 * materials. The anchoring tests build a camera, a canvas and a target through one rig, run a
 * single frame and compare the element's anchored position with one worked out from the camera's
 * own projection. The material test runs one frame over a small tree of images and then compares
 * material pointers to see which images share a copy.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Utility/UIScreenFromWorldTarget.h"
#include "game/Utility/WorldSpaceOverlayUI.h"
#include "support/ExpectedError.h"

namespace {

// Members are built in the order they are declared, so the world has to stay first: the nodes and
// the camera are made from it. The screen of 540 by 960 pixels has its centre at (270, 480), the
// origin for the expected positions.
struct CanvasRig {
    engine::World world;
    engine::Scenode& cameraNode = world.CreateNode("camera");
    engine::Camera& camera = cameraNode.AddComponent<engine::Camera>();
    engine::Scenode& canvas = world.CreateNode("canvas");
    engine::Scenode& target = world.CreateNode("target");

    CanvasRig() {
        cameraNode.setTag(engine::Camera::kMainCameraTag);
        cameraNode.transform().setPosition({0, 0, -10});
        camera.SetPixelSize(540, 960);  // canvas scale 0.75
        canvas.AddComponent<engine::Canvas>();
    }
    // Each call makes another element under the canvas. The returned component leads back through
    // its node to the RectTransform that the tests read.
    UIScreenFromWorldTarget& Element() {
        engine::Scenode& node = world.CreateNode("element", &canvas);
        node.AddComponent<engine::RectTransform>();
        return node.AddComponent<UIScreenFromWorldTarget>();
    }
};

TEST(UIScreenFromWorldTarget, KeepsTheElementOverItsTargetMeasuredFromTheScreenCentre) {
    struct Case {
        engine::Vec3 target;
        engine::Vec3 worldOffset;
        engine::Vec3 screenOffset;
        const char* note;
    };
    const Case cases[] = {
        {{0, 0, 0}, {}, {15, -20, 99}, "at the centre: just the screen offset, z unused"},
        {{2, -1, 0}, {0, 1, 0}, {}, "the world offset lifts the target back onto the axis"},
        {{3, 2, 5}, {}, {10, 10, 0}, "off the centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CanvasRig rig;
        rig.target.transform().setPosition(c.target);
        UIScreenFromWorldTarget& element = rig.Element();
        element.SetTargetScenode(rig.target);
        element.worldOffset = c.worldOffset;
        element.screenOffset = c.screenOffset;
        rig.world.Frame(0.02f);
        const engine::Vec3 s = rig.camera.WorldToScreenPoint(c.target + c.worldOffset);
        // The world offset is added before projection; the screen offset comes after the pixel
        // distance is divided by the canvas scale, so it counts in canvas units. In the first case
        // the point lands on (270, 480), the division gives 0, and (15, -20) remains.
        const engine::Vec2 expected((s.x - 270.0f) / 0.75f + c.screenOffset.x,
                                    (s.y - 480.0f) / 0.75f + c.screenOffset.y);
        const engine::Vec2 got =
            element.node().GetComponent<engine::RectTransform>()->anchoredPosition;
        EXPECT_NEAR(got.x, expected.x, 1e-3f);
        EXPECT_NEAR(got.y, expected.y, 1e-3f);
    }
    // Repeats the centred case against a plain number, so that this check does not lean on
    // WorldToScreenPoint. Here the offset is also set before the target, the other way round from
    // the loop.
    CanvasRig rig;
    rig.target.transform().setPosition({0, 0, 0});
    UIScreenFromWorldTarget& element = rig.Element();
    element.screenOffset = {15, -20, 0};
    element.SetTargetScenode(rig.target);
    rig.world.Frame(0.02f);
    EXPECT_NEAR(element.node().GetComponent<engine::RectTransform>()->anchoredPosition.x, 15.0f,
                1e-3f);
}

TEST(UIScreenFromWorldTarget, WithoutATargetOrACanvasItLeavesTheElementAlone) {
    CanvasRig rig;
    // This element has a canvas but no target, while the loose one below has a target but no
    // canvas above it.
    UIScreenFromWorldTarget& noTarget = rig.Element();
    engine::Scenode& loose = rig.world.CreateNode("loose");
    auto& looseRect = loose.AddComponent<engine::RectTransform>();
    looseRect.anchoredPosition = {7, 7};
    auto& noCanvas = loose.AddComponent<UIScreenFromWorldTarget>();
    noCanvas.SetTargetScenode(rig.target);
    // Both rects start at values other than zero, so a component that wrote a default position
    // would be noticed.
    noTarget.node().GetComponent<engine::RectTransform>()->anchoredPosition = {5, 5};
    rig.world.Frame(0.02f);
    EXPECT_EQ(noTarget.node().GetComponent<engine::RectTransform>()->anchoredPosition,
              engine::Vec2(5, 5));
    EXPECT_EQ(looseRect.anchoredPosition, engine::Vec2(7, 7));
}

TEST(WorldSpaceOverlayUI, ImagesSharingAMaterialShareOneOverlayCopyAndTheSourceStays) {
    engine::World world;
    engine::Scenode& root = world.CreateNode("world ui");
    auto shared = engine::Material::Create("Unlit/Color");
    auto own = engine::Material::Create("Unlit/Color");
    auto image = [&](const char* name, std::shared_ptr<engine::Material> material) {
        engine::Scenode& node = world.CreateNode(name, &root);
        auto& picture = node.AddComponent<engine::Image>();
        // Only the lambda's own copy of the pointer is moved. The test keeps its handles to the
        // source materials, which the comparisons at the end need.
        picture.material = std::move(material);
        return &picture;
    };
    engine::Image* a = image("a", shared);
    engine::Image* b = image("b", shared);
    engine::Image* bare = image("bare", nullptr);
    engine::Image* c = image("c", own);
    engine::Image* worded = image("worded", shared);
    // Image and text sit on the same node here, and the text is enough to keep the image's
    // material from being replaced.
    worded->node().AddComponent<engine::Text>();
    c->node().SetActive(false);  // inactive ones are taken as well
    root.AddComponent<WorldSpaceOverlayUI>();

    // The capture starts before the frame because the materials are replaced, and the missing one
    // reported, during that frame and not when the component is added.
    engine::Log::Capture log;
    ExpectedError expected("WorldSpaceOverlayUI: skipping target without material bare.Image");
    world.Frame(0.02f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "WorldSpaceOverlayUI: skipping target without material bare.Image"));
    // One copy is made for each source material, not for each image: a and b came from the same
    // source and end with the same pointer.
    EXPECT_EQ(a->material, b->material);
    EXPECT_NE(a->material, shared);
    // The new value goes into the copy, while the source still reads 0, so other users of the
    // source are not affected.
    EXPECT_EQ(a->material->GetInt(WorldSpaceOverlayUI::kDepthTestProperty), 8);
    EXPECT_EQ(shared->GetInt(WorldSpaceOverlayUI::kDepthTestProperty), 0);
    // A different source gets a copy of its own, even though both sources were created from the
    // same shader name.
    EXPECT_NE(c->material, own);
    EXPECT_NE(c->material, a->material);
    EXPECT_EQ(worded->material, shared);  // text is left alone
    EXPECT_EQ(bare->material, nullptr);
}

}  // namespace
