/*
 * Connects the mixer to the page's Web Audio through small JavaScript functions. Open creates a
 * context and a processing node; the node's callback then calls back into the module for each
 * block, which the mixer renders into a shared buffer and the script copies out. The page keeps
 * the mixer's raw address, so the mixer must stay alive until Close disconnects the node.
 */
#include "engine/audio/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace {

// One block of the mix for the page's audio node; the buffer lives as long as the output.
std::vector<float> gBlock;

}  // namespace

extern "C" {

// Called by the page's audio node: fills the block with the next `frames` samples of the mix
// and hands back where it lies in the module's memory.
EMSCRIPTEN_KEEPALIVE float* gambit_render_audio(engine::AudioMixer* mixer, int frames) {
    // Resizing may move the buffer, so the returned address is only good until the next call.
    gBlock.resize(static_cast<std::size_t>(frames));
    mixer->Render(gBlock.data(), gBlock.size());
    return gBlock.data();
}
}

// clang-format off
EM_JS(int, gambit_open_audio, (engine::AudioMixer* mixer, int sampleRate, int frames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try {
        context = new Context({sampleRate: sampleRate});
    } catch (e) {
        // A context that cannot be created, for example at a refused sample rate, is reported like
        // missing Web Audio.
        return 0;
    }
    var node = context.createScriptProcessor(frames, 0, 1);
    node.onaudioprocess = function(event) {
        var out = event.outputBuffer.getChannelData(0);
        // Turns a byte address into an index of 4-byte floats: 4096 becomes 1024.
        var at = _gambit_render_audio(mixer, out.length) >> 2;
        out.set(HEAPF32.subarray(at, at + out.length));
    };
    node.connect(context.destination);
    var wake = function() {
        // The pause flag keeps a touch or key press from resuming sound that was paused on
        // purpose.
        if (!Module.gambitAudioPaused && context.state === "suspended") context.resume();
    };
    ["touchstart", "touchend", "mousedown", "keydown"].forEach(function(name) {
        window.addEventListener(name, wake, true);
    });
    Module.gambitAudio = {context: context, node: node, wake: wake};
    Module.gambitAudioPaused = false;
    return 1;
});

// The flag is set before wake runs, because wake does nothing while it still says paused.
EM_JS(void, gambit_pause_audio, (int paused), {
    var audio = Module.gambitAudio;
    if (!audio) return;
    Module.gambitAudioPaused = paused !== 0;
    if (paused) audio.context.suspend();
    else audio.wake();
});

// Removing a listener needs the same function and capture flag it was added with, hence the stored
// wake.
EM_JS(void, gambit_close_audio, (), {
    var audio = Module.gambitAudio;
    if (!audio) return;
    ["touchstart", "touchend", "mousedown", "keydown"].forEach(function(name) {
        window.removeEventListener(name, audio.wake, true);
    });
    audio.node.disconnect();
    audio.context.close();
    Module.gambitAudio = null;
});
// clang-format on

namespace engine {

std::unique_ptr<AudioOutput> AudioOutput::Make() {
    return std::make_unique<WebAudioDevice>();
}

WebAudioDevice::~WebAudioDevice() {
    Close();
}

bool WebAudioDevice::Open(AudioMixer& mixer) {
    if (_open) {
        return true;
    }
    if (!gambit_open_audio(&mixer, mixer.sampleRate(), BufferFrames)) {
        Log::Warning("Audio: this browser has no Web Audio; playing silently");
        return false;
    }
    _open = true;
    _driver = "webaudio";
    return true;
}

void WebAudioDevice::SetPaused(bool paused) {
    if (_open) {
        gambit_pause_audio(paused ? 1 : 0);
    }
}

void WebAudioDevice::Close() {
    if (_open) {
        gambit_close_audio();
        _open = false;
        _driver.clear();
    }
}

}  // namespace engine
