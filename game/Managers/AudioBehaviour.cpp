/*
 * Picks a clip from the requested set and either fires it as a one-shot or loads it into the
 * source.
 */
#include "game/Managers/AudioBehaviour.h"

#include "engine/scene/World.h"

namespace Brevane::Managers {

void AudioBehaviour::PlaySound(const SoundSet& sound) {
    if (!audioStatus->Value()) {
        return;
    }
    const engine::AudioClip* clip = sound.GetSound(world().random());
    if (!clip) {
        return;
    }
    if (sound.isOnePlayShoot) {
        audioSource->PlayOneShot(*clip, sound.volume);
        return;
    }
    // This path overwrites the source's own clip and volume.
    audioSource->setClip(clip);
    audioSource->setVolume(sound.volume);
    audioSource->Play();
}

}  // namespace Brevane::Managers
