/*
 * Builds clips from float samples or 16-bit ones, and derives playing time from sample count and
 * rate.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate) {}

AudioClip::AudioClip(std::string name, std::span<const std::int16_t> samples, int sampleRate)
    : _name(std::move(name)), _sampleRate(sampleRate) {
    _samples.reserve(samples.size());
    for (std::int16_t sample : samples) {
        // Maps -32768 to exactly -1.0 and 32767 to just under 1.0.
        _samples.push_back(static_cast<float>(sample) / 32768.0f);
    }
}

// A rate of zero or less gives 0 seconds.
float AudioClip::lengthSeconds() const {
    return _sampleRate > 0 ? static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate)
                           : 0.0f;
}

}  // namespace engine
