/*
 * Keeps one source's settings and the id of its own sound, and forwards changes to the world's
 * mixer. Setters store the value first, so it holds for the next Play even with no mixer or no
 * sound playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/scene/World.h"

namespace engine {

void AudioSource::setVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioMixer* mixer = Mixer()) {
        mixer->SetVolume(_voice, _volume);
    }
}

void AudioSource::setPitch(float pitch) {
    _pitch = pitch;
    if (AudioMixer* mixer = Mixer()) {
        mixer->SetPitch(_voice, _pitch);
    }
}

void AudioSource::setLoop(bool loop) {
    _loop = loop;
    if (AudioMixer* mixer = Mixer()) {
        mixer->SetLoop(_voice, _loop);
    }
}

void AudioSource::Play() {
    AudioMixer* mixer = Mixer();
    if (!mixer || !isActiveAndEnabled()) {
        return;
    }
    // Stopping the old voice first means the source never holds two; a stale id is ignored.
    mixer->Stop(_voice);
    _voice = _clip ? mixer->Play(*_clip, _volume, _pitch, _loop) : VoiceId{};
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = Mixer()) {
        mixer->Stop(_voice);
    }
    _voice = {};
}

bool AudioSource::isPlaying() const {
    const AudioMixer* mixer = Mixer();
    return mixer && mixer->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    AudioMixer* mixer = Mixer();
    if (mixer && isActiveAndEnabled()) {
        // The returned id is dropped, so Stop and later volume or pitch changes do not reach a
        // one-shot.
        mixer->Play(clip, _volume * volumeScale, _pitch, false);
    }
}

AudioMixer* AudioSource::Mixer() const {
    return world().GetSystem<AudioMixer>();
}

}  // namespace engine
