// One frame of the real game (level 1, the run under way, physics, tweens, no rendering):
// time per frame and heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/SteadyFrames.h"
#include "engine/platform/Touch.h"
#include "game/Content/GameSession.h"

namespace {

void BM_GameFrame(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() / "gambit-bench-game-frame";
    std::filesystem::remove_all(data);
    GameSession session;
    GameSession::Options options;
    options.dataDir = data;
    options.levelDir = std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        state.SkipWithError(problems.empty() ? "start failed" : problems.front().c_str());
        return;
    }
    engine::World& world = session.world();
    for (int i = 0; i < 5; ++i) {
        session.Frame(1.0f / 60.0f);
    }
    // The finger lands and stays down, so the run goes on and steering is computed each frame.
    engine::Touch finger;
    finger.position = {300, 300};
    world.input().SetTouches({finger});
    session.Frame(1.0f / 60.0f);
    finger.phase = engine::TouchPhase::Stationary;
    world.input().SetTouches({finger});
    bench::RunSteadyFrames(state, world, 1.0, "ns_per_frame");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
