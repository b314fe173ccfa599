#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/shared/SharedVar.h"
#include "game/Managers/SoundSet.h"

namespace Brevane::Managers {

// Plays sound requests on one audio source while the player's audio switch is on.
class AudioBehaviour : public engine::Behaviour {
public:
    engine::SharedVar<bool>* audioStatus = nullptr;
    engine::AudioSource* audioSource = nullptr;

    void PlaySound(const SoundSet& sound);
};

}  // namespace Brevane::Managers
