// One rendered frame of level 3 under the software renderer (Mesa's llvmpipe), offscreen at
// 540 x 960, four seconds into a run by the built-in player: with every look of the effects
// work on (particles, blob shadows, the sky gradient, lane lines), with all of them off, with
// only the shadows off, and with everything on plus a second pass over every mesh, which is
// the least a shadow map's depth pass would add. Each iteration draws the same moment of each
// variant in turn and waits for the rasteriser, so every figure is a whole frame's cost and
// the ratios come from frames drawn side by side, whatever load the machine has meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/OffscreenContext.h"
#include "engine/core/Stopwatch.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/GlesDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkyGradient.h"
#include "game/Composition/GameSession.h"
#include "tools/AutoPilot.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLevelThree = 2;
constexpr int kWarmFrames = 240;

enum Looks { kAllOn, kAllOff, kShadowsOff, kOnWithSecondMeshPass };

template <class T>
void EnableAll(engine::World& world, bool enabled) {
    std::vector<T*> found;
    T::CollectActive(world, found);
    for (T* component : found) {
        component->setEnabled(enabled);
    }
}

void PlainRoad(GameSession& session) {
    engine::Scenode* level = session.assets().currentLevelObject.Value().Get();
    engine::Scenode* track = level ? level->Find("Track") : nullptr;
    auto* road = track ? track->GetComponent<engine::MeshRenderer>() : nullptr;
    if (road && road->sharedMaterial()) {
        auto plain = engine::Material::Create("Standard");
        plain->setColor(road->sharedMaterial()->color());
        road->setSharedMaterial(plain);
    }
}

void DoubleEveryMesh(engine::World& world) {
    std::vector<engine::MeshRenderer*> renderers;
    engine::MeshRenderer::CollectActive(world, renderers);
    for (engine::MeshRenderer* renderer : renderers) {
        renderer->node().AddComponent<engine::MeshRenderer>().setSharedMaterials(
            renderer->sharedMaterials());
    }
}

void SetLooks(GameSession& session, Looks looks) {
    engine::World& world = session.world();
    if (looks == kAllOff) {
        EnableAll<engine::ParticleSystem>(world, false);
        session.stage().sky->setEnabled(false);
        PlainRoad(session);
    }
    if (looks == kAllOff || looks == kShadowsOff) {
        EnableAll<engine::BlobShadow>(world, false);
    }
    if (looks == kOnWithSecondMeshPass) {
        DoubleEveryMesh(world);
    }
}

// The run four seconds into level 3, ready to draw.
struct Moment {
    std::unique_ptr<GameSession> session;
    engine::Renderer* renderer = nullptr;
};

bool Prepare(Moment& moment, Looks looks) {
    std::string data = "/tmp/gambit-bench-effects";
    std::filesystem::create_directories(data);
    std::ofstream(data + "/settings.json")
        << "{\"LevelIndex\": " << kLevelThree << ", \"LevelIndexPlayed\": 3}";
    moment.session = std::make_unique<GameSession>();
    GameSession& session = *moment.session;
    GameSession::Options options;
    options.dataDir = data;
    options.levelDir = std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";
    options.analytics = false;
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        return false;
    }
    session.world().input().SetScreenSize(kWidth, kHeight);
    session.world().AddSystem<AutoPilot>(session.assets(), session.player());
    for (int i = 0; i < kWarmFrames; ++i) {
        session.Frame(1.0f / 60.0f);
    }
    moment.renderer = &session.world().AddSystem<engine::Renderer>();
    SetLooks(session, looks);
    moment.renderer->OnRender(session.world());
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_LevelThreeFrame(benchmark::State& state) {
    if (!bench::HasOffscreenContext(state, kWidth, kHeight)) {
        return;
    }
    constexpr int kVariants = 4;
    Moment moments[kVariants];
    for (int v = 0; v < kVariants; ++v) {
        if (!Prepare(moments[v], static_cast<Looks>(v))) {
            state.SkipWithError("the game does not start");
            return;
        }
    }
    std::vector<double> milliseconds[kVariants];
    for (auto _ : state) {
        for (int v = 0; v < kVariants; ++v) {
            engine::Stopwatch watch = engine::Stopwatch::StartNew();
            moments[v].renderer->OnRender(moments[v].session->world());
            moments[v].renderer->device().Finish();
            watch.Stop();
            milliseconds[v].push_back(watch.ElapsedSeconds() * 1000.0);
        }
    }
    const char* names[kVariants] = {"on_ms", "off_ms", "no_shadows_ms", "second_pass_ms"};
    for (int v = 0; v < kVariants; ++v) {
        state.counters[names[v]] = Median(milliseconds[v]);
    }
    state.counters["on_over_off"] = Median(milliseconds[kAllOn]) / Median(milliseconds[kAllOff]);
    state.counters["second_pass_over_on"] =
        Median(milliseconds[kOnWithSecondMeshPass]) / Median(milliseconds[kAllOn]);
    const engine::Renderer::FrameStats& stats = moments[kAllOn].renderer->lastFrame();
    state.counters["level"] =
        static_cast<double>(moments[kAllOn].session->assets().levelIndex.Value() + 1);
    state.counters["particles"] = stats.particlesDrawn;
    state.counters["shadows"] = stats.shadowsDrawn;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["renderers"] = stats.renderersDrawn;
    for (Moment& moment : moments) {
        moment.session.reset();  // GPU objects go while the context is current
    }
}
BENCHMARK(BM_LevelThreeFrame)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
