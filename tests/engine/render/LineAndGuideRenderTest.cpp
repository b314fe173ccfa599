#include <gtest/gtest.h>

#include "engine/render/DebugDraw.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Behaviour.h"
#include "tests/engine/render/RenderTestContext.h"

namespace engine::test {
namespace {

using LineAndGuideRenderTest = RenderTestContext;

// A vertical guide line through the origin and a solid box to the right of it.
class GuideMaker : public Behaviour {
protected:
    void OnDrawGuides(DebugDraw& draw) override {
        draw.DrawLine({0, -2, 0}, {0, 2, 0}, kYellow);
        draw.DrawSolidBox(Matrix4(), {1.2f, 0, 0}, {0.6f, 0.6f, 0.6f}, kRed);
    }
};

TEST_F(LineAndGuideRenderTest, LineDrawsAcrossTheScreenWithItsWidthAndColourAndCutsAtTheCamera) {
    Scenode& node = world->CreateNode("line");
    auto& line = node.AddComponent<LineRenderer>();
    line.setPositionCount(2);
    line.SetPosition(0, {-5, 0, 0});
    line.SetPosition(1, {5, 0, 0});
    line.startWidth = line.endWidth = 0.2f;
    line.startColor = line.endColor = kRed;
    Draw();
    EXPECT_TRUE(Near(Center(), kRed)) << Center();
    EXPECT_TRUE(Near(PixelAt(width / 2, height / 2 - 12), kBackground));  // 0.2 wide only
    EXPECT_EQ(renderer->lastFrame().linesDrawn, 1);

    // In the node's space: the node moved up, the line goes with it.
    line.useWorldSpace = false;
    node.transform().setPosition({0, 1, 0});
    Draw();
    EXPECT_TRUE(Near(Center(), kBackground)) << Center();

    // A line running from behind the camera to far ahead still draws its visible part.
    line.useWorldSpace = true;
    line.SetPosition(0, {-3, 0, -8});  // the camera is at z = -5
    line.SetPosition(1, {3, 0, 5});
    Draw();
    EXPECT_TRUE(Near(Center(), kRed)) << Center();

    line.setEnabled(false);
    Draw();
    EXPECT_TRUE(Near(Center(), kBackground));
}

TEST_F(LineAndGuideRenderTest, GuidesShowOnlyWhenAskedFor) {
    world->CreateNode("guides").AddComponent<GuideMaker>();
    Draw();
    EXPECT_TRUE(Near(Center(), kBackground)) << "guides are off by default";
    EXPECT_EQ(renderer->lastFrame().guideShapes, 0);

    renderer->drawGuides = true;
    Draw();
    EXPECT_TRUE(Near(Center(), kYellow)) << Center();
    // The box's face toward the camera, shaded but clearly red.
    Vec3 boxCentre = camera->WorldToScreenPoint({1.2f, 0, 0});
    Rgba face = PixelAt(static_cast<int>(boxCentre.x), height - 1 - static_cast<int>(boxCentre.y));
    EXPECT_GT(face.r, 150) << face;
    EXPECT_LT(face.g, 40) << face;
    // The line, the box's front face and its left face, which the camera sees from the left.
    EXPECT_EQ(renderer->lastFrame().guideShapes, 3);
}

}  // namespace
}  // namespace engine::test
