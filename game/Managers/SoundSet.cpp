/*
 * Draws a random index into the clip list.
 */
#include "game/Managers/SoundSet.h"

namespace Brevane::Managers {

const engine::AudioClip* SoundSet::GetSound(engine::Random& random) const {
    if (soundsElements.empty()) {
        return nullptr;
    }
    // The size is the upper bound, so Range must exclude it.
    const int index = random.Range(0, static_cast<int>(soundsElements.size()));
    return soundsElements[static_cast<std::size_t>(index)];
}

}  // namespace Brevane::Managers
