/*
 * Checks three helpers for particle effects: one that plays, stops and clears an effect, one that
 * starts an effect only when it is idle, and one that fits emitters to the size of the scene.
 * Effect makes a system that stays silent until told to play, so any particle seen was caused by
 * the helper under test. The first two are followed over frames, while the adapter does its work
 * in a single Resize call.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/Utility/EnvironmentParticleAdapter.h"
#include "game/Utility/ParticleSystemHelper.h"
#include "game/Utility/ParticlesController.h"

namespace {

// Returns a system owned by the node, so the reference is good for as long as the node lives.
engine::ParticleSystem& Effect(engine::Scenode& node) {
    engine::ParticleSystem* system = nullptr;
    node.world().Build([&] {
        system = &node.AddComponent<engine::ParticleSystem>();
        system->settings.playOnAwake = false;
        system->settings.rateOverTime = 50.0f;
    });
    return *system;
}

TEST(ParticlesController, DrivesItsOwnNodesEffectUnlessGivenAnother) {
    engine::World world;
    engine::Scenode& node = world.CreateNode("fx");
    engine::ParticleSystem& own = Effect(node);
    auto& controller = node.AddComponent<ParticlesController>();
    // The controller takes up its own node's effect during this frame, so Play has to come after
    // it.
    world.Frame(0.02f);
    EXPECT_EQ(controller.particle.Get(), &own);
    controller.Play();
    EXPECT_TRUE(own.isPlaying());
    // At 50 particles a second, a tenth of a second gives about five, enough to have live ones
    // left after Stop.
    world.Frame(0.1f);
    EXPECT_GT(own.particleCount(), 0u);
    controller.Stop();
    EXPECT_FALSE(own.isPlaying());
    EXPECT_GT(own.particleCount(), 0u);  // the live ones finish their lives
    controller.Clear();
    EXPECT_EQ(own.particleCount(), 0u);

    engine::ParticleSystem& other = Effect(world.CreateNode("elsewhere"));
    auto& pointed = world.CreateNode("pointer").AddComponent<ParticlesController>();
    // Set before the first frame, and it must survive it: the controller looks for an effect of
    // its own only when none was given.
    pointed.particle = &other;
    world.Frame(0.02f);
    pointed.Play();
    EXPECT_TRUE(other.isPlaying());
}

TEST(ParticleSystemHelper, PlaysOnlyWhatIsNotPlayingAlready) {
    engine::World world;
    engine::Scenode& node = world.CreateNode("fx");
    engine::ParticleSystem& system = Effect(node);
    system.settings.looping = true;
    // A long cycle keeps cycleTime from wrapping, so 0.5 can only mean that the cycle went on; a
    // restart would read 0.
    system.settings.duration = 10.0f;
    auto& helper = node.AddComponent<ParticleSystemHelper>();
    helper.PlayIfNotPlaying();  // nothing set yet: nothing happens
    EXPECT_FALSE(system.isPlaying());
    // This call makes the helper find the effect on its own node, which it lacked a moment ago.
    helper.OnValidate();
    helper.PlayIfNotPlaying();
    world.Frame(0.5f);
    helper.PlayIfNotPlaying();  // a second request does not restart the cycle
    EXPECT_NEAR(system.cycleTime(), 0.5f, 1e-5f);
}

TEST(EnvironmentParticleAdapter, StretchesRectangleEmittersOverTheSceneKeepingTheirDensity) {
    engine::World world;
    engine::MeshBuilder builder;
    builder.AddBox({}, {1, 1, 1});
    auto mesh = builder.Build();
    // Places a unit box, so the scale is the size in world units: at x 5 with scale 10 it covers 0
    // to 10.
    auto ground = [&](const char* name, engine::Vec3 at, engine::Vec3 scale, int layer) {
        engine::Scenode& node = world.CreateNode(name);
        node.transform().setPosition(at);
        node.transform().setLocalScale(scale);
        node.setLayer(layer);
        node.AddComponent<engine::MeshFilter>().setMesh(mesh);
        node.AddComponent<engine::MeshRenderer>();
    };
    ground("field", {5, 0, 10}, {10, 1, 0.0f}, 0);  // reaches x 0..10, z 10
    // If this one counted, the area would reach past 500 and the sizes below would be far off.
    ground("sky", {500, 0, 500}, {1, 1, 1}, 7);     // on an ignored layer

    engine::Scenode& holder = world.CreateNode("snow");
    // Kept away from the origin so that the emitter's offset, which is relative to this node,
    // differs from the world centre.
    holder.transform().setPosition({1, 4, 2});
    engine::ParticleSystem& rectangle = Effect(holder);
    rectangle.settings.shape.type = engine::EmissionShape::Box;
    rectangle.settings.shape.scale = {10, 0, 10};
    // Time, cycles and interval are set to unusual values, to show that the resized burst does not
    // carry them over.
    rectangle.settings.bursts = {{0.5f, 50, 3, 0.2f}};
    engine::ParticleSystem& ball = Effect(world.CreateNode("ball"));
    ball.settings.shape.type = engine::EmissionShape::Sphere;
    ball.settings.bursts = {{0.0f, 50, 1, 0.01f}};

    auto& adapter = holder.AddComponent<EnvironmentParticleAdapter>();
    adapter.Margin = 5.0f;
    adapter.IgnoreLayers = engine::LayerMask::Of(7);
    adapter.Particles = {&rectangle, &ball};
    adapter.Resize();

    // From the origin to x 10, z 10, then 5 more on each side: 20 by 20, centred at (5, 5).
    EXPECT_FLOAT_EQ(adapter.bounds().size.x, 20.0f);
    EXPECT_FLOAT_EQ(adapter.bounds().size.z, 20.0f);
    ASSERT_EQ(rectangle.settings.bursts.size(), 1u);
    EXPECT_EQ(rectangle.settings.bursts[0].count, 200);  // 50 per 100 square units, over 400
    EXPECT_EQ(rectangle.settings.bursts[0].time, 0.0f);
    EXPECT_EQ(rectangle.settings.bursts[0].cycles, 1);  // a fresh burst's own settings
    EXPECT_EQ(rectangle.settings.shape.scale, engine::Vec3(20, 0, 20));
    // The centre (5, 5) less the holder's (1, 2) gives (4, 3) in x and z.
    EXPECT_EQ(rectangle.settings.shape.position, engine::Vec3(4, 0, 3));
    EXPECT_EQ(ball.settings.bursts[0].count, 50);  // another shape: left alone
}

}  // namespace
