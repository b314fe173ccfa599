// Building the track's surface: UpdateTrackMesh on a 20-segment runner track sampled 256 times
// per segment and swept by two outlines (the built-in road and a guard rail), against the
// sampling alone (EvaluateAll), which every build starts with. Medians of 10 repetitions.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/scene/World.h"
#include "game/TrackBuilder/ProfileShape.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackBuilder.h"
#include "game/TrackBuilder/TrackInfo.h"

namespace {

using Brevane::TrackBuilder::ForceHandling;
using Brevane::TrackBuilder::ProfileShape;
using Brevane::TrackBuilder::Track;
using Brevane::TrackBuilder::TrackBuilder;
using Brevane::TrackBuilder::TrackInfo;

constexpr int kSegments = 20;
constexpr int kResolution = 256;
constexpr int kRepetitions = 10;

// A runner track along +z with sideways swings, control points placed automatically.
Track RunnerTrack() {
    Track track(engine::Vec3{});
    // The fixed seed gives the same swings on every run, so both benchmarks measure one and the
    // same track.
    engine::Random random(42);
    // The loop adds 19 segments, one fewer than kSegments, because the count of 20 includes the
    // one a new track starts with. Only z grows steadily: 14 for i = 1, up to 230 for i = 19.
    for (int i = 1; i <= kSegments - 1; ++i) {
        track.AddSegment({random.Range(-6.0f, 6.0f), 0.0f, 2.0f + 12.0f * static_cast<float>(i)});
    }
    track.AutoSetControlPoints(true);
    return track;
}

std::shared_ptr<ProfileShape> GuardRail() {
    auto rail = std::make_shared<ProfileShape>();
    // UV runs parallel to Points, one value for each of the four, so a point added to one list
    // needs its partner in the other.
    rail->Points = {{2.3f, 0.3f}, {2.3f, 0.9f}, {2.5f, 0.9f}, {2.5f, 0.0f}};
    rail->UV = {0.0f, 0.4f, 0.6f, 1.0f};
    return rail;
}

// The members are initialised in the order they are declared, and each needs the one before it:
// the node comes from the world, the builder from the node.
struct Scene {
    engine::World world;
    engine::Scenode& node = world.CreateNode("Track");
    TrackBuilder& builder = node.AddComponent<TrackBuilder>();

    Scene() {
        // TrackInfo is fetched without having been added here, so this relies on the builder's
        // arrival having put it on the node.
        node.GetComponent<TrackInfo>()->Track = std::make_shared<Track>(RunnerTrack());
        builder.Info = node.GetComponent<TrackInfo>();
        builder.EvaluationResoluton = kResolution;
        builder.Profiles = {std::make_shared<ProfileShape>(ProfileShape::Road()), GuardRail()};
    }
};

void UpdateTrackMesh(benchmark::State& state) {
    Scene scene;
    // Counting starts after the scene is built, which keeps the set-up out of allocs_per_build.
    // The first build is still inside the count, so what it alone allocates is spread over the
    // iterations.
    const long allocationsBefore = bench::Allocations();
    for (auto _ : state) {
        scene.builder.UpdateTrackMesh(ForceHandling::None);
    }
    const auto& mesh = *scene.builder.GetMesh();
    state.counters["vertices"] = mesh.vertexCount();
    state.counters["indices"] = static_cast<double>(mesh.totalIndexCount());
    state.counters["allocs_per_build"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) /
        static_cast<double>(state.iterations());
}

void EvaluateAll(benchmark::State& state) {
    Track track = RunnerTrack();
    for (auto _ : state) {
        benchmark::DoNotOptimize(track.EvaluateAll(kResolution));
    }
    // The records are counted by one more evaluation outside the timed loop.
    state.counters["records"] = static_cast<double>(track.EvaluateAll(kResolution).size());
}

BENCHMARK(UpdateTrackMesh)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(EvaluateAll)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
