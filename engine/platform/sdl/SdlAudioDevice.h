#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The sound card as SDL offers it, fed by a mixer from SDL's audio thread. A machine with no
// sound card (a build server, a container) gets SDL's silent driver instead, so the game runs
// the same everywhere. The only place that speaks to SDL audio.
class SdlAudioDevice : public AudioOutput {
public:
    static constexpr int BufferFrames = 512;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens mono float output at the mixer's rate and starts pulling from it.
    bool Open(AudioMixer& mixer) override;
    void Close() override;
    bool isOpen() const override { return _device != 0; }
    const std::string& driver() const override { return _driver; }
    void SetPaused(bool paused) override;

private:
    enum class Driver { None, Subsystem, Silent };

    bool TryOpen(AudioMixer& mixer);

    std::uint32_t _device = 0;
    Driver _initialised = Driver::None;
    std::string _driver;
};

}  // namespace engine
