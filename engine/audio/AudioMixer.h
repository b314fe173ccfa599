#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/WorldSystem.h"

namespace engine {

class AudioClip;
class AudioOutput;

// Names one sound started on the mixer; it goes stale once that sound ends, so a later sound
// in the same slot is never mistaken for it.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no sound

    bool IsValid() const { return generation != 0; }
};

// Sums the sounds that are playing into one mono float stream at a fixed sample rate, clamped
// to -1..1. The sound device pulls from Render on its own thread; tests call Render directly
// with no device at all. Voices live in a fixed table, so mixing never allocates.
//
// A clip is read in place while it plays: it must outlive every sound started from it.
class AudioMixer : public WorldSystem {
public:
    static constexpr int DefaultSampleRate = 48000;
    static constexpr std::size_t MaxVoices = 32;

    explicit AudioMixer(int sampleRate = DefaultSampleRate);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const { return _sampleRate; }

    // Starts the clip from its first sample. Pitch scales the playback speed (2 = an octave up,
    // half as long); it does not go below 0, there is no playing backwards. An empty clip, or a
    // full voice table, starts nothing.
    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    std::size_t PlayingCount() const;

    // Writes the next `frames` mono samples of the mix to `out`, advancing every sound.
    void Render(float* out, std::size_t frames);

    // Plays the mix through the sound card, or through the silent driver when there is none.
    bool OpenOutput();
    void CloseOutput();
    bool isOutputOpen() const;
    // The driver the output runs on ("alsa", "pulseaudio", "dummy"...); empty while closed.
    std::string outputDriver() const;
    // Silences the output without losing the sounds' places (an output opened later starts
    // paused too); unpausing goes on where they were.
    void SetOutputPaused(bool paused);
    bool outputPaused() const { return _outputPaused; }

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in clip frames
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        std::uint32_t generation = 0;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Adds one voice into `out`; returns false once a non-looping voice has run out.
    bool MixVoice(Voice& voice, float* out, std::size_t frames) const;

    int _sampleRate;
    mutable std::mutex _mutex;
    std::array<Voice, MaxVoices> _voices{};
    std::uint32_t _nextGeneration = 1;
    std::unique_ptr<AudioOutput> _output;
    bool _outputPaused = false;
};

}  // namespace engine
