#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ProcessCpu.h"
#include "engine/scene/World.h"

namespace bench {

// Warms the world up past its first frames (starts, first waits), then times one frame per
// iteration and reports heap allocations per frame and the time per unit of work, where a
// frame does `unitsPerFrame` units (behaviours updated, tweens advanced).
inline void RunSteadyFrames(benchmark::State& state, engine::World& world, double unitsPerFrame,
                            const std::string& perUnitCounter) {
    constexpr float kFrameSeconds = 1.0f / 60.0f;
    for (int i = 0; i < 60; ++i) {
        world.Frame(kFrameSeconds);
    }
    long framesRun = 0;
    long allocationsBefore = Allocations();
    const ProcessCpuMeter processCpu;
    for (auto _ : state) {
        world.Frame(kFrameSeconds);
        ++framesRun;
    }
    processCpu.Report(state);
    long allocations = Allocations() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(framesRun));
    state.counters[perUnitCounter] =
        benchmark::Counter(unitsPerFrame * static_cast<double>(framesRun),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace bench
