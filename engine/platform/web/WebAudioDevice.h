#pragma once

#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The page's Web Audio: an AudioContext at the mixer's rate, played by an AudioWorklet that asks
// the page's thread for blocks of the mix ahead of need (or, in a browser without worklets, by
// the older processing node). Browsers start a context only after the user touched the page, so
// the first touch or click resumes it.
class WebAudioDevice : public AudioOutput {
public:
    static constexpr int BufferFrames = 2048;

    WebAudioDevice() = default;
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool Open(AudioMixer& mixer) override;
    void Close() override;
    bool isOpen() const override { return _open; }
    const std::string& driver() const override { return _driver; }
    void SetPaused(bool paused) override;

private:
    bool _open = false;
    std::string _driver;
};

}  // namespace engine
