// One frame of the real game (level 1 played by the built-in player: physics, crowd, hits,
// tweens, no rendering): time per frame and heap allocations per frame. Allocations here come
// with events (a routine for each hit, a pool growing the first time), not with quiet frames.
// presented:1 is a frame as the window plays it (the looks' clips and the particles run, only
// the drawing is left out); presented:0 as a headless run that writes no picture plays it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/SteadyFrames.h"
#include "game/Composition/GameSession.h"
#include "tools/AutoPilot.h"

namespace {

void BM_GameFrame(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() / "gambit-bench-game-frame";
    std::filesystem::remove_all(data);
    GameSession session;
    GameSession::Options options;
    options.dataDir = data;
    options.levelDir = std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";
    options.presented = state.range(0) != 0;
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        state.SkipWithError(problems.empty() ? "start failed" : problems.front().c_str());
        return;
    }
    engine::World& world = session.world();
    world.AddSystem<AutoPilot>(session.assets(), session.player());
    bench::RunSteadyFrames(state, world, 1.0, "ns_per_frame");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameFrame)
    ->ArgName("presented")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

}  // namespace
