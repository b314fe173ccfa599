// A rendered frame of level 1 as the game shows it after its first second, offscreen, with the
// shipped props along the road against the same level without them: time per frame, draw calls
// and heap allocations per frame. The props are static meshes; what they cost is their draws.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/support/OffscreenContext.h"
#include "bench/support/SteadyFrames.h"
#include "engine/render/Renderer.h"
#include "game/Composition/GameSession.h"

namespace {

const std::filesystem::path kShipped = std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";

// The shipped levels, with or without the objects their track builders place.
std::filesystem::path LevelDir(bool props) {
    if (props) {
        return kShipped;
    }
    const auto bare = std::filesystem::temp_directory_path() / "gambit-bench-bare-levels";
    std::filesystem::create_directories(bare);
    for (const auto& entry : std::filesystem::directory_iterator(kShipped)) {
        nlohmann::json level = nlohmann::json::parse(std::ifstream(entry.path()));
        level.erase("trackBuilder");
        std::ofstream(bare / entry.path().filename()) << level.dump();
    }
    return bare;
}

void BM_LevelFrame(benchmark::State& state) {
    if (!bench::HasOffscreenContext(state, 540, 960)) {
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / "gambit-bench-level-props";
    std::filesystem::remove_all(data);
    GameSession session;
    GameSession::Options options;
    options.dataDir = data;
    options.levelDir = LevelDir(state.range(0) != 0);
    std::vector<std::string> problems;
    if (!session.Start(options, problems)) {
        state.SkipWithError(problems.empty() ? "start failed" : problems.front().c_str());
        return;
    }
    session.world().input().SetScreenSize(540, 960);
    auto& renderer = session.world().AddSystem<engine::Renderer>();
    bench::RunSteadyFrames(state, session.world(), 1.0, "ns_per_frame");
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelFrame)
    ->ArgName("props")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

}  // namespace
