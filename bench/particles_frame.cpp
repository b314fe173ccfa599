// Ten particle systems holding 5,000 live particles in all (a pool of 500 each, refilled as
// fast as particles expire), in steady state: the CPU time of a frame's update alone, and of
// the update plus the submission of the ten draws to an offscreen picture (540 x 960), with
// heap allocations per frame. The submission is timed without waiting for the software
// rasteriser to finish, so it is what the main thread pays.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/OffscreenContext.h"
#include "bench/support/SteadyFrames.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace {

constexpr int kSystems = 10;
constexpr int kPerSystem = 500;

engine::ParticleSettings BusyLook(int index) {
    engine::ParticleSettings s;
    s.amount = kPerSystem;
    // More than the pool can take once it is full, so every frame both retires and spawns.
    s.rateOverTime = 1.2f * kPerSystem;
    s.lifetime = {0.9f, 1.1f};
    s.shape.type = index % 2 == 0 ? engine::EmissionShape::Sphere : engine::EmissionShape::Cone;
    s.startSpeed = {1.0f, 3.0f};
    s.startSize = {0.05f, 0.15f};
    s.gravity = {0.0f, -4.0f, 0.0f};
    s.damping = 1.0f;
    s.colorOverLife = {{0.0f, engine::Color::White()}, {1.0f, engine::Color(1, 0.5f, 0, 0)}};
    s.sizeOverLife = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    s.blend = index % 2 == 0 ? engine::ParticleBlend::Additive : engine::ParticleBlend::Alpha;
    return s;
}

void Fill(engine::World& world) {
    engine::Scenode& cameraNode = world.CreateNode("Camera");
    cameraNode.setTag(engine::Camera::kMainCameraTag);
    cameraNode.transform().setPosition({0, 6, -14});
    cameraNode.transform().LookAt({0, 0, 0});
    cameraNode.AddComponent<engine::Camera>();
    for (int i = 0; i < kSystems; ++i) {
        engine::Scenode& node = world.CreateNode("Effect");
        node.transform().setPosition(
            {static_cast<float>(i % 5) * 2.0f - 4.0f, 0.0f, static_cast<float>(i / 5) * 3.0f});
        node.AddComponent<engine::ParticleSystem>().settings = BusyLook(i);
    }
}

long LiveParticles(const engine::World& world) {
    std::vector<engine::ParticleSystem*> systems;
    engine::ParticleSystem::CollectActive(world, systems);
    long live = 0;
    for (const engine::ParticleSystem* system : systems) {
        live += static_cast<long>(system->particleCount());
    }
    return live;
}

void BM_ParticlesUpdate(benchmark::State& state) {
    engine::World world;
    Fill(world);
    bench::RunSteadyFrames(state, world, kSystems * kPerSystem, "per_particle");
    state.counters["live"] = static_cast<double>(LiveParticles(world));
}
BENCHMARK(BM_ParticlesUpdate)->Unit(benchmark::kMicrosecond);

void BM_ParticlesUpdateAndSubmit(benchmark::State& state) {
    if (!bench::HasOffscreenContext(state, 540, 960)) {
        return;
    }
    auto world = std::make_unique<engine::World>();
    world->input().SetScreenSize(540, 960);
    auto& renderer = world->AddSystem<engine::Renderer>();
    Fill(*world);
    bench::RunSteadyFrames(state, *world, kSystems * kPerSystem, "per_particle");
    state.counters["live"] = static_cast<double>(LiveParticles(*world));
    state.counters["draws"] = static_cast<double>(renderer.lastFrame().particleSystemsDrawn);
    renderer.device().Finish();
    world.reset();  // its GPU objects go while the context is current
}
BENCHMARK(BM_ParticlesUpdateAndSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace
