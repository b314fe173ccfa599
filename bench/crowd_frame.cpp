// What the size of a level costs: one frame of level 1 run by the built-in player with a crowd
// of 0, 10, 50 or 100 members (the level's own friends and enemies taken out, so the crowd
// keeps its size), and the building of level 1 with 0, 100 or 1,000 enemies on its road. Both
// should grow in step with the count: a member or an enemy costs the same however many others
// there are.
#include <benchmark/benchmark.h>

#include "bench/support/BenchSession.h"
#include "bench/support/SteadyFrames.h"
#include "tools/AutoPilot.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kLevelOne = 0;
// Enough for the level to load and the built-in player's run to start.
constexpr int kLoadFrames = 10;

void BM_CrowdFrame(benchmark::State& state) {
    LevelLibrary levels = bench::BenchSession::Shipped();
    bench::BenchSession::ReplacePieces(levels, kLevelOne, 0);
    bench::BenchSession bench(levels, kLevelOne);
    if (!bench.started) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    engine::World& world = bench.session.world();
    world.AddSystem<AutoPilot>(bench.session.assets(), bench.session.player());
    for (int i = 0; i < kLoadFrames; ++i) {
        world.Frame(kFrameSeconds);
    }
    bench.session.JoinCrowd(static_cast<int>(state.range(0)));
    bench::RunSteadyFrames(state, world, 1.0, "ns_per_frame");
    state.counters["members"] = bench.session.player().followers->childCount();
    state.counters["distance"] = bench.session.player().follow->CurrentDist();
}
BENCHMARK(BM_CrowdFrame)
    ->ArgName("members")
    ->Arg(0)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// The level loader's copy of the level's template, alone.
void BM_LevelBuild(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    LevelLibrary levels = bench::BenchSession::Shipped();
    bench::BenchSession::ReplacePieces(levels, kLevelOne, enemies);
    bench::BenchSession bench(levels, kLevelOne);
    if (!bench.started) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    engine::World& world = bench.session.world();
    world.Frame(kFrameSeconds);
    const engine::Template& level = (*bench.session.flow().loader->levelSet)[kLevelOne];
    for (auto _ : state) {
        engine::Scenode& built = world.Instantiate(level);
        state.PauseTiming();
        world.Destroy(built);
        world.Frame(kFrameSeconds);
        state.ResumeTiming();
    }
    state.counters["enemies"] = enemies;
}
BENCHMARK(BM_LevelBuild)
    ->ArgName("enemies")
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
