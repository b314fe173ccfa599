#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

// A sound emitter on a node: one clip of its own that Play restarts, plus one-shots that
// overlap it. It plays through the World's AudioMixer; a World without one stays silent.
// Disabling or destroying the source stops its own clip; one-shots already started run out.
class AudioSource : public Component {
public:
    const AudioClip* clip() const { return _clip; }
    // Takes effect at the next Play.
    void setClip(const AudioClip* clip) { _clip = clip; }
    float volume() const { return _volume; }
    void setVolume(float volume);
    float pitch() const { return _pitch; }
    void setPitch(float pitch);
    bool loop() const { return _loop; }
    void setLoop(bool loop);

    // Plays the clip from its start, ending whatever the source's own clip was playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays `clip` once at volume() × volumeScale without touching the source's own clip.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

protected:
    void OnDisable() override { Stop(); }

private:
    AudioMixer* Mixer() const;

    const AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    VoiceId _voice;
};

}  // namespace engine
