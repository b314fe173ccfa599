/*
 * Keeps a fixed table of playing voices and sums them into one stream. Play fills a free slot and
 * returns its index with a generation number; the calls that take such an id go through Find, so
 * an id whose sound has ended does nothing. A slot is free exactly when its clip is null, whether
 * Stop or the end of the clip cleared it. One mutex guards the table, because Render may run on
 * the device's thread while the game changes voices.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer(int sampleRate) : _sampleRate(sampleRate) {}

// The device thread reads the voices: it must stop before they go.
AudioMixer::~AudioMixer() {
    CloseOutput();
}

VoiceId AudioMixer::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    // MixVoice reads a sample before it checks the length, so an empty clip must not enter the
    // table.
    if (clip.frameCount() == 0) {
        return {};
    }
    std::lock_guard lock(_mutex);
    auto free = std::find_if(_voices.begin(), _voices.end(),
                             [](const Voice& voice) { return voice.clip == nullptr; });
    if (free == _voices.end()) {
        Log::Warning("AudioMixer: every voice is busy, dropped " + clip.name());
        return {};
    }
    // A fresh number for each started sound makes ids from the slot's earlier sounds stop matching
    // in Find.
    const std::uint32_t generation = _nextGeneration++;
    *free = Voice{&clip, 0.0, volume, std::max(pitch, 0.0f), loop, generation};
    return {static_cast<std::uint32_t>(free - _voices.begin()), generation};
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->clip = nullptr;
    }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(_mutex);
    return Find(id) != nullptr;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->volume = volume;
    }
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->pitch = std::max(pitch, 0.0f);
    }
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->loop = loop;
    }
}

std::size_t AudioMixer::PlayingCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count_if(
        _voices.begin(), _voices.end(), [](const Voice& voice) { return voice.clip != nullptr; }));
}

void AudioMixer::Render(float* out, std::size_t frames) {
    // Voices add into the buffer, so it has to start at zero; with no voice playing, the result is
    // silence.
    std::fill(out, out + frames, 0.0f);
    {
        std::lock_guard lock(_mutex);
        for (Voice& voice : _voices) {
            if (voice.clip != nullptr && !MixVoice(voice, out, frames)) {
                voice.clip = nullptr;
            }
        }
    }
    // Clamped only after all voices are summed: two voices at 0.8 give 1.6, which becomes 1.0.
    std::transform(out, out + frames, out,
                   [](float sample) { return std::clamp(sample, -1.0f, 1.0f); });
}

bool AudioMixer::MixVoice(Voice& voice, float* out, std::size_t frames) const {
    const std::vector<float>& samples = voice.clip->samples();
    const double length = static_cast<double>(samples.size());
    // Clip frames to advance per output frame: a 24000 Hz clip at pitch 1 in a 48000 Hz mix steps
    // by 0.5, and at pitch 2 by 1. Pitch 0 holds the voice in place, still occupying its slot.
    const double step = static_cast<double>(voice.pitch) * voice.clip->sampleRate() / _sampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto index = static_cast<std::size_t>(voice.position);
        // Blends linearly between neighbouring samples: position 2.25 takes three quarters of
        // sample 2 and one quarter of sample 3.
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // The sample after the last is the first again for a loop, silence otherwise.
        const std::size_t nextIndex = index + 1;
        const float next = nextIndex < samples.size() ? samples[nextIndex]
                           : voice.loop               ? samples[0]
                                                      : 0.0f;
        out[i] += (samples[index] + (next - samples[index]) * fraction) * voice.volume;
        voice.position += step;
        if (voice.position >= length) {
            if (!voice.loop) {
                return false;
            }
            // Keeps the overshoot so the loop stays in time: with length 100, position 100.5
            // becomes 0.5. It also brings a step longer than the clip back into range, which the
            // next read of samples[index] relies on.
            voice.position = std::fmod(voice.position, length);
        }
    }
    return true;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    return const_cast<Voice*>(static_cast<const AudioMixer&>(*this).Find(id));
}

// Callers already hold the mutex, which is not recursive, so this must not lock it.
const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    if (!id.IsValid() || id.slot >= _voices.size()) {
        return nullptr;
    }
    const Voice& voice = _voices[id.slot];
    return voice.clip != nullptr && voice.generation == id.generation ? &voice : nullptr;
}

bool AudioMixer::OpenOutput() {
    if (!_output) {
        _output = AudioOutput::Make();
    }
    if (_output->isOpen()) {
        return true;
    }
    // After a failed open the output object is kept, and the next call tries it again.
    if (!_output->Open(*this)) {
        return false;
    }
    // Applies a pause that was requested while no output was open.
    _output->SetPaused(_outputPaused);
    return true;
}

void AudioMixer::SetOutputPaused(bool paused) {
    _outputPaused = paused;
    if (isOutputOpen()) {
        _output->SetPaused(paused);
    }
}

void AudioMixer::CloseOutput() {
    _output.reset();
}

bool AudioMixer::isOutputOpen() const {
    return _output && _output->isOpen();
}

std::string AudioMixer::outputDriver() const {
    return isOutputOpen() ? _output->driver() : std::string{};
}

}  // namespace engine
