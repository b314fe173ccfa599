// Distance-to-time look-up of the follower, every frame: binary search against the plain scan
// from the start of the table, on a 20-segment track sampled 1,024 times per segment.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Random.h"
#include "game/TrackBuilder/LUTLookup.h"
#include "game/TrackBuilder/Track.h"

namespace {

using Brevane::TrackBuilder::LUTLookup;
using Brevane::TrackBuilder::Track;

constexpr int kSegments = 20;
constexpr int kResolution = 1024;

// A runner track along +z with gentle sideways swings, control points placed automatically.
Track RunnerTrack() {
    Track track(engine::Vec3{});
    engine::Random random(42);
    for (int i = 1; i <= kSegments - 1; ++i) {
        track.AddSegment({random.Range(-4.0f, 4.0f), 0.0f, 2.0f + 12.0f * static_cast<float>(i)});
    }
    track.AutoSetControlPoints(true);
    track.EvaluateParameters(kResolution, true);
    return track;
}

const Track& SharedTrack() {
    static const Track track = RunnerTrack();
    return track;
}

// Distances spread over the whole track, so the scan pays its average cost.
std::vector<float> Distances(const Track& track) {
    engine::Random random(7);
    std::vector<float> distances(4096);
    for (float& d : distances) {
        d = random.Range(0.0f, track.MeasuredLength());
    }
    return distances;
}

template <float (*Lookup)(const std::vector<Brevane::TrackBuilder::LUTElement>&, float)>
void TimeFromDistance(benchmark::State& state) {
    const Track& track = SharedTrack();
    const std::vector<float> distances = Distances(track);
    std::size_t next = 0;
    const long allocationsBefore = bench::Allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Lookup(track.LUT, distances[next]));
        next = (next + 1) % distances.size();
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
    state.counters["table_rows"] = static_cast<double>(track.LUT.size());
}

void BM_TimeFromDistance_BinarySearch(benchmark::State& state) {
    TimeFromDistance<&LUTLookup::TimeFromDistance>(state);
}
void BM_TimeFromDistance_LinearScan(benchmark::State& state) {
    TimeFromDistance<&LUTLookup::TimeFromDistanceByScan>(state);
}
BENCHMARK(BM_TimeFromDistance_BinarySearch)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TimeFromDistance_LinearScan)->Unit(benchmark::kNanosecond);

}  // namespace
