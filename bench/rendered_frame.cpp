// Whole rendered frames in software (Mesa's llvmpipe through the offscreen context) at 540 x 960,
// mid-run: levels 1, 7 and 29 played by the built-in player, and level 1 with a crowd of 100.
// Each iteration is one frame of the game (its update and its drawing, waited for until the
// rasteriser is done), so the median and the 95th percentile are what a player's frames take;
// processCpu is the whole process's CPU per frame, the rasteriser's threads included, beside
// the main thread's cpu_time. Run it on two cores (taskset -c 0,1) for a phone-sized budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchSession.h"
#include "bench/support/OffscreenContext.h"
#include "bench/support/ProcessCpu.h"
#include "engine/core/Stopwatch.h"
#include "engine/render/GlesDevice.h"
#include "engine/render/Renderer.h"
#include "tools/AutoPilot.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Three seconds in: past the start, well before the end of the shortest level.
constexpr int kWarmFrames = 180;
// The last of them drawn: the driver builds its shaders and takes its buffers in a run's first
// drawn frames, which a mid-run frame does not pay for.
constexpr int kDrawnWarmFrames = 30;
// Enough for the level to load and the built-in player's run to start.
constexpr int kLoadFrames = 10;
constexpr int kCrowdOfHundred = 100;

struct Case {
    int levelIndex;
    int crowd;
};
constexpr Case kCases[] = {{0, 0}, {6, 0}, {28, 0}, {0, kCrowdOfHundred}};

double Share(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

LevelLibrary LevelsFor(const Case& c) {
    LevelLibrary levels = bench::BenchSession::Shipped();
    if (c.crowd > 0) {
        bench::BenchSession::ReplacePieces(levels, c.levelIndex, 0);
    }
    return levels;
}

void BM_RenderedFrame(benchmark::State& state) {
    if (!bench::HasOffscreenContext(state, kWidth, kHeight)) {
        return;
    }
    const Case c = kCases[state.range(0)];
    const LevelLibrary levels = LevelsFor(c);
    bench::BenchSession bench(levels, c.levelIndex);
    if (!bench.started) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    engine::World& world = bench.session.world();
    world.input().SetScreenSize(kWidth, kHeight);
    world.AddSystem<AutoPilot>(bench.session.assets(), bench.session.player());
    for (int i = 0; i < kLoadFrames; ++i) {
        world.Frame(kFrameSeconds);
    }
    bench.session.JoinCrowd(c.crowd);
    for (int i = 0; i < kWarmFrames - kDrawnWarmFrames; ++i) {
        world.Frame(kFrameSeconds);
    }
    auto& renderer = world.AddSystem<engine::Renderer>();
    for (int i = 0; i < kDrawnWarmFrames; ++i) {
        world.Frame(kFrameSeconds);
        renderer.device().Finish();
    }
    std::vector<double> milliseconds;
    const bench::ProcessCpuMeter processCpu;
    const long allocationsBefore = bench::Allocations();
    for (auto _ : state) {
        engine::Stopwatch watch = engine::Stopwatch::StartNew();
        bench.session.Frame(kFrameSeconds);
        renderer.device().Finish();
        watch.Stop();
        milliseconds.push_back(watch.ElapsedSeconds() * 1000.0);
    }
    state.counters["allocsPerFrame"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) /
        static_cast<double>(state.iterations());
    processCpu.Report(state);
    state.counters["median_ms"] = Share(milliseconds, 0.5);
    state.counters["p95_ms"] = Share(milliseconds, 0.95);
    state.counters["level"] = bench.session.assets().levelIndex.Value() + 1;
    state.counters["crowd"] = bench.session.player().followers->childCount();
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
    state.counters["shadows"] = renderer.lastFrame().shadowsDrawn;
    state.counters["triangles"] = renderer.lastFrame().trianglesDrawn;
}
BENCHMARK(BM_RenderedFrame)
    ->ArgName("case")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
