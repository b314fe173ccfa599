/*
 * Opens an SDL output that pulls mono float samples from an AudioMixer on SDL's audio thread. Open
 * tries the normal audio subsystem first and the dummy driver second, and _initialised records
 * which one is up so that Close shuts it down with the matching call. SDL holds a bare pointer to
 * the mixer, so the mixer must stay alive until Close.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// SDL counts in bytes and the mixer in samples: 512 mono frames arrive as 2048 bytes and become
// 512 floats.
void Pull(void* userdata, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(userdata)->Render(reinterpret_cast<float*>(stream),
                                               static_cast<std::size_t>(bytes) / sizeof(float));
}
}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Make() {
    return std::make_unique<SdlAudioDevice>();
}

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(AudioMixer& mixer) {
    if (isOpen()) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        _initialised = Driver::Subsystem;
        if (TryOpen(mixer)) {
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _initialised = Driver::None;
    }
    // No usable sound card: the silent driver still pulls the mix, so sounds start and end
    // as they would with one.
    const std::string reason = SDL_GetError();
    // The reason is copied before this call because a new SDL failure would overwrite the error
    // text.
    if (SDL_AudioInit("dummy") == 0) {
        _initialised = Driver::Silent;
        if (TryOpen(mixer)) {
            Log::Info("Audio: no sound card (" + reason + "), playing silently");
            return true;
        }
        SDL_AudioQuit();
        _initialised = Driver::None;
    }
    Log::Warning(std::string("Audio: no output: ") + SDL_GetError());
    return false;
}

bool SdlAudioDevice::TryOpen(AudioMixer& mixer) {
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.sampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = BufferFrames;
    wanted.callback = Pull;
    wanted.userdata = &mixer;
    // No changes allowed: SDL converts whatever the card wants from exactly this format.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0) {
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    _driver = name ? name : "";
    // SDL opens a device paused, so the callback starts running only here.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (_device != 0) {
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
    }
}

void SdlAudioDevice::Close() {
    // The device closes before its driver quits; once it is closed, the callback no longer touches
    // the mixer.
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_initialised == Driver::Subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (_initialised == Driver::Silent) {
        SDL_AudioQuit();
    }
    _initialised = Driver::None;
    _driver.clear();
}

}  // namespace engine
