#include <gtest/gtest.h>

#include "engine/render/BlobShadow.h"
#include "engine/render/SkyGradient.h"
#include "tests/engine/render/RenderTestContext.h"

namespace engine::test {
namespace {

using SkyAndShadowRenderTest = RenderTestContext;

TEST_F(SkyAndShadowRenderTest, SkyRunsFromHorizonAtEyeLevelToZenithOverhead) {
    auto& sky = camera->node().AddComponent<SkyGradient>();
    sky.zenith = Color(0, 0, 1, 1);
    sky.horizon = Color(1, 1, 1, 1);
    sky.blendHeight = 0.3f;
    // Looking level: the middle row is the horizon.
    Draw();
    EXPECT_TRUE(Near(PixelAt(width / 2, height / 2), Color(1, 1, 1), 6)) << Center();
    Rgba top = PixelAt(width / 2, 0);
    EXPECT_LT(top.r, 200) << "bluer toward the top " << top;
    EXPECT_GT(top.b, 240) << top;

    // Looking straight up: all zenith.
    camera->transform().setRotation(Quat::Euler(-90.0f, 0.0f, 0.0f));
    Draw();
    EXPECT_TRUE(Near(Center(), Color(0, 0, 1), 6)) << Center();
}

TEST_F(SkyAndShadowRenderTest, BlobShadowDarkensTheGroundUnderItsNodeAndFadesWithHeight) {
    AddMesh("Ground", Box({20, 0.2f, 20}), {Unlit(Color(1, 1, 1, 1))}, {0, -0.1f, 0});
    camera->transform().setPosition({0, 6, 0});
    camera->transform().setRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
    Scenode& piece = world->CreateNode("Piece");
    auto& shadow = piece.AddComponent<BlobShadow>();
    shadow.radius = 1.0f;
    shadow.opacity = 0.5f;
    shadow.fadeHeight = 2.0f;
    struct Case {
        float height;  // of the node above the ground
        int darkest;   // expected red channel under it, within 8
    };
    for (Case c : {Case{0.0f, 128}, Case{1.0f, 191}, Case{3.0f, 255}}) {
        piece.transform().setPosition({0, c.height, 0});
        Draw();
        EXPECT_NEAR(Center().r, c.darkest, 8) << "at height " << c.height << " " << Center();
        EXPECT_TRUE(Near(PixelAt(2, 2), Color(1, 1, 1))) << "far from the blob";
    }
    EXPECT_EQ(renderer->lastFrame().shadowsDrawn, 0) << "risen past its fade height";
}

// A blob outside the view is left out of the frame's draw, as its caster is: a level's distant
// and passed pieces cost no rasterising.
TEST_F(SkyAndShadowRenderTest, BlobShadowsOutsideTheViewAreLeftOut) {
    camera->transform().setPosition({0, 6, 0});
    camera->transform().setRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
    struct Case {
        Vec3 at;
        int drawn;
    };
    const Case cases[] = {
        {{0, 0, 0}, 1},    // straight below the camera
        {{40, 0, 0}, 0},   // far to the side
        {{0, 0, -40}, 0},  // far past the bottom of the picture
    };
    for (const Case& c : cases) {
        Scenode& piece = world->CreateNode("Piece");
        piece.transform().setPosition(c.at);
        piece.AddComponent<BlobShadow>().fadeHeight = 20.0f;
        Draw();
        EXPECT_EQ(renderer->lastFrame().shadowsDrawn, c.drawn) << c.at.x << ", " << c.at.z;
        world->DestroyImmediate(piece);
    }
}

}  // namespace
}  // namespace engine::test
