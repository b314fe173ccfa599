// Cost of one World frame with many behaviours, and heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include "bench/support/SteadyFrames.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace {

// A behaviour with a little real work per frame and a routine that waits between steps.
class Spinner : public engine::Behaviour {
public:
    float angle = 0.0f;

protected:
    void OnStart() override { StartRoutine(Pulse()); }
    void OnUpdate() override {
        angle += 90.0f * world().time().deltaTime();
        transform().setLocalRotation(engine::Quat::Euler(0, angle, 0));
    }

private:
    engine::Routine Pulse() {
        for (;;) {
            co_await engine::WaitSeconds{0.25f};
            transform().setLocalScale(transform().localScale() * 1.0001f);
        }
    }
};

void BM_WorldFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i) {
        world.CreateNode("spinner").AddComponent<Spinner>();
    }
    bench::RunSteadyFrames(state, world, static_cast<double>(count), "ns_per_behaviour");
}
BENCHMARK(BM_WorldFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
