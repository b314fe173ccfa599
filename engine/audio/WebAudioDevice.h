#pragma once

#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The page's Web Audio: an AudioContext at the mixer's rate whose processing node pulls blocks
// of the mix on the page's own thread. Browsers start a context only after the user touched the
// page, so the first touch or click resumes it.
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
