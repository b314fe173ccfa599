#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A mono sound held in memory as floats in -1..1 at its own sample rate. 16-bit samples are
// converted once on construction so the mixer reads one format only.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    AudioClip(std::string name, std::span<const std::int16_t> samples, int sampleRate);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    std::size_t frameCount() const { return _samples.size(); }
    float lengthSeconds() const;
    const std::vector<float>& samples() const { return _samples; }

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
};

}  // namespace engine
