#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestContext.h"

namespace engine::test {
namespace {

using ParticleRenderTest = RenderTestContext;

// One still particle, big enough to cover the middle of the picture, at the origin.
ParticleSystem& AddStillParticles(World& world, const Color& color, ParticleBlend blend,
                                  int count = 1) {
    Scenode& node = world.CreateNode("Effect");
    auto& system = node.AddComponent<ParticleSystem>();
    system.settings.playOnAwake = false;
    system.settings.startSpeed = {0.0f, 0.0f};
    system.settings.lifetime = {10.0f, 10.0f};
    system.settings.startSize = {2.0f, 2.0f};
    system.settings.startColor = {color, color};
    system.settings.blend = blend;
    system.settings.sprite = ParticleSprite::Square;
    system.settings.amount = count;
    system.Emit(count);
    return system;
}

TEST_F(ParticleRenderTest, ParticlesFaceTheCameraInOneDrawPerSystem) {
    AddStillParticles(*world, Color(1, 0, 0, 1), ParticleBlend::Alpha, 40);
    AddStillParticles(*world, Color(1, 0, 0, 1), ParticleBlend::Alpha, 40);
    Draw();
    EXPECT_TRUE(Near(Center(), Color(1, 0, 0, 1))) << Center();
    EXPECT_TRUE(Near(PixelAt(2, 2), kBackground)) << PixelAt(2, 2);
    EXPECT_EQ(renderer->lastFrame().particleSystemsDrawn, 2);
    EXPECT_EQ(renderer->lastFrame().particlesDrawn, 80);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);

    // Seen from the side the square still faces the camera.
    camera->transform().setPosition({-5, 0, 0});
    camera->transform().LookAt({0, 0, 0});
    Draw();
    EXPECT_TRUE(Near(Center(), Color(1, 0, 0, 1))) << Center();
}

TEST_F(ParticleRenderTest, BlendingMixesWithWhatIsBehind) {
    struct Case {
        const char* note;
        ParticleBlend blend;
        Color particle;
        Color expected;  // over the background (0.1, 0.2, 0.3)
    };
    const Case cases[] = {
        {"half alpha", ParticleBlend::Alpha, Color(1, 1, 1, 0.5f), Color(0.55f, 0.6f, 0.65f)},
        {"additive", ParticleBlend::Additive, Color(0.5f, 0.25f, 0, 1), Color(0.6f, 0.45f, 0.3f)},
    };
    for (const Case& c : cases) {
        ParticleSystem& system = AddStillParticles(*world, c.particle, c.blend);
        Draw();
        EXPECT_TRUE(Near(Center(), c.expected, 4)) << c.note << " " << Center();
        system.node().SetActive(false);
    }
}

TEST_F(ParticleRenderTest, MeshesInFrontHideParticlesAndTheSoftDiscFadesAtItsRim) {
    AddMesh("Wall", Box({0.5f, 0.5f, 0.5f}), {Unlit(Color(0, 1, 0, 1))}, {0, 0, -2});
    ParticleSystem& system = AddStillParticles(*world, Color(1, 0, 0, 1), ParticleBlend::Alpha);
    system.settings.sprite = ParticleSprite::SoftDisc;
    Draw();
    EXPECT_TRUE(Near(Center(), Color(0, 1, 0, 1))) << "the wall is nearer " << Center();
    // The particle's half-side is 1 / (2 tan(30 degrees) 5), about 0.17 of the picture's height;
    // a tenth of the height above the middle lies at 0.6 of its radius, where the disc fades.
    Rgba softEdge = PixelAt(width / 2, height / 2 - height / 10);
    EXPECT_GT(softEdge.r, 20) << softEdge;
    EXPECT_LT(softEdge.r, 250) << softEdge;
}

}  // namespace
}  // namespace engine::test
