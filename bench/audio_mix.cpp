// One device buffer of the mix with eight sounds playing, against a bare loop that sums the
// same samples with no interpolation, volume or clamping; allocations per buffer must be 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "game/Procedural/SoundClips.h"

namespace {

constexpr std::size_t kFrames = 512;
constexpr int kVoices = 8;

void BM_MixerRender(benchmark::State& state) {
    engine::AudioMixer mixer;
    const engine::AudioClip clip = SoundClips::Win();
    // The third argument steps from 1.0 for the first voice to 1.7 for the eighth, so no two
    // voices are started alike.
    for (int i = 0; i < kVoices; ++i) {
        mixer.Play(clip, 0.5f, 1.0f + 0.1f * static_cast<float>(i), true);
    }
    std::vector<float> out(kFrames);
    // One buffer is rendered before the count is read, so that whatever a first render allocates
    // stays out of the per-buffer figure.
    mixer.Render(out.data(), kFrames);
    const long before = bench::Allocations();
    for (auto _ : state) {
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs/buffer"] = static_cast<double>(bench::Allocations() - before) /
                                      static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixerRender);

void BM_PlainSum(benchmark::State& state) {
    const engine::AudioClip clip = SoundClips::Win();
    const std::vector<float>& samples = clip.samples();
    std::vector<float> out(kFrames);
    std::size_t position = 0;
    for (auto _ : state) {
        // The loops below add into the buffer, so without this the last iteration's sum would
        // carry over.
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < kVoices; ++v) {
            for (std::size_t i = 0; i < kFrames; ++i) {
                // The modulo loops the clip, which must not be empty: with 1,000 samples, the
                // second buffer starts at 512 and is back at sample 0 when i is 488.
                out[i] += samples[(position + i) % samples.size()];
            }
        }
        position += kFrames;
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainSum);

}  // namespace
