// Cost of advancing many tweens in one frame, and heap allocations per steady-state frame
// while tweens keep ending and new ones start from their completion calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/SteadyFrames.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace {

// Moves its node back and forth for ever: every move, when done, starts the next one. The
// completion captures one pointer, which a std::function holds without allocating.
struct Mover {
    engine::TweenSystem* tweens;
    engine::Scenode* node;
    float x = 1.0f;

    void Next() {
        x = -x;
        tweens->MoveLocalPosition(*node, {x, 0.0f, 0.0f}, 0.25f).OnComplete([this] { Next(); });
    }
};

void BM_TweenFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    engine::TweenSystem& tweens = engine::TweenSystem::In(world);
    std::vector<Mover> movers(static_cast<std::size_t>(count));
    for (Mover& mover : movers) {
        mover = {&tweens, &world.CreateNode("mover")};
        mover.Next();
        tweens.ShakeLocalPosition(world.CreateNode("shaker"), 1e9f, {1, 1, 1});
    }
    bench::RunSteadyFrames(state, world, 2.0 * static_cast<double>(count), "ns_per_tween");
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
