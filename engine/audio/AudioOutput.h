#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// Where the mix is heard: the desktop's sound card, or the page's Web Audio. Each build
// compiles exactly one back end, and Make gives it.
class AudioOutput {
public:
    static std::unique_ptr<AudioOutput> Make();

    virtual ~AudioOutput() = default;

    // Starts pulling mono float samples from `mixer` at its rate.
    virtual bool Open(AudioMixer& mixer) = 0;
    virtual void Close() = 0;
    virtual bool isOpen() const = 0;
    // The driver it plays through ("alsa", "dummy", "webaudio"...); empty while closed.
    virtual const std::string& driver() const = 0;
    // Stops the sound without closing; the mix goes on where it was once resumed.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
