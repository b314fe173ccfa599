#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/shared/SharedAsset.h"

namespace Brevane::Managers {

// One sound effect: interchangeable clips, one picked at random each time so that a repeated
// event does not sound mechanical. The clips belong to whoever made them and outlive the set.
class SoundSet : public engine::SharedAsset {
public:
    using engine::SharedAsset::SharedAsset;

    std::string tag;
    std::vector<const engine::AudioClip*> soundsElements;
    bool isOnePlayShoot = false;
    float volume = 1.0f;

    // Null for a set with no clips: there is nothing to play.
    const engine::AudioClip* GetSound(engine::Random& random) const;
};

}  // namespace Brevane::Managers
