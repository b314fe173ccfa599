#include "engine/platform/web/WebAudioDevice.h"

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
    gBlock.resize(static_cast<std::size_t>(frames));
    mixer->Render(gBlock.data(), gBlock.size());
    return gBlock.data();
}
}

// clang-format off
// Where the page has an AudioWorklet the mix is played by a small processor on the audio
// thread, which asks the page for blocks ahead of need; the page's thread renders them from the
// module's memory and hands them over. Elsewhere the older processing node plays it.
EM_JS(int, gambit_open_audio, (engine::AudioMixer* mixer, int sampleRate, int frames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try {
        context = new Context({sampleRate: sampleRate});
    } catch (e) {
        return 0;
    }
    var render = function(count) {
        var at = _gambit_render_audio(mixer, count) >> 2;
        return HEAPF32.slice(at, at + count);
    };
    var audio = {context: context, node: null, kind: ""};
    if (context.audioWorklet && window.AudioWorkletNode) {
        // The processor keeps `ahead` samples queued and asks for a block each time one is used.
        var source = "class GambitMix extends AudioWorkletProcessor {" +
            "constructor(options) { super(); this.queue = []; this.at = 0; this.owed = 0;" +
            "  this.block = options.processorOptions.block;" +
            "  this.port.onmessage = (e) => { this.queue.push(e.data); this.owed--; };" +
            "  this.ask(options.processorOptions.ahead); }" +
            "ask(blocks) { for (let i = 0; i < blocks; i++) { this.owed++; this.port.postMessage(this.block); } }" +
            "process(inputs, outputs) { const out = outputs[0][0]; let filled = 0;" +
            "  while (filled < out.length && this.queue.length) { const head = this.queue[0];" +
            "    const n = Math.min(out.length - filled, head.length - this.at);" +
            "    out.set(head.subarray(this.at, this.at + n), filled); filled += n; this.at += n;" +
            "    if (this.at === head.length) { this.queue.shift(); this.at = 0; this.ask(1); } }" +
            "  if (filled < out.length) out.fill(0, filled);" +
            "  return true; } }" +
            "registerProcessor('gambit-mix', GambitMix);";
        var url = URL.createObjectURL(new Blob([source], {type: "application/javascript"}));
        audio.kind = "worklet";
        context.audioWorklet.addModule(url).then(function() {
            if (Module.gambitAudio !== audio) return;  // closed meanwhile
            // Each block the page renders costs its thread a fixed few hundred microseconds
            // whatever its length, so blocks are few and large; five of them queued keep more
            // than 80 ms in hand for a busy page.
            var block = frames / 2;
            audio.node = new AudioWorkletNode(context, "gambit-mix", {
                numberOfInputs: 0, outputChannelCount: [1],
                processorOptions: {block: block, ahead: 5}
            });
            audio.node.port.onmessage = function(event) {
                var samples = render(event.data);
                audio.node.port.postMessage(samples, [samples.buffer]);
            };
            audio.node.connect(context.destination);
        }).catch(function(error) {
            console.warn("gambit: the audio worklet could not start: " + error);
        });
    } else {
        audio.kind = "script";
        audio.node = context.createScriptProcessor(frames, 0, 1);
        audio.node.onaudioprocess = function(event) {
            event.outputBuffer.getChannelData(0).set(render(event.outputBuffer.length));
        };
        audio.node.connect(context.destination);
    }
    audio.wake = function() {
        if (!Module.gambitAudioPaused && context.state === "suspended") context.resume();
    };
    ["touchstart", "touchend", "mousedown", "keydown"].forEach(function(name) {
        window.addEventListener(name, audio.wake, true);
    });
    Module.gambitAudio = audio;
    Module.gambitAudioPaused = false;
    return 1;
});

EM_JS(void, gambit_pause_audio, (int paused), {
    var audio = Module.gambitAudio;
    if (!audio) return;
    Module.gambitAudioPaused = paused !== 0;
    if (paused) audio.context.suspend();
    else audio.wake();
});

EM_JS(void, gambit_close_audio, (), {
    var audio = Module.gambitAudio;
    if (!audio) return;
    ["touchstart", "touchend", "mousedown", "keydown"].forEach(function(name) {
        window.removeEventListener(name, audio.wake, true);
    });
    if (audio.node) audio.node.disconnect();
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
