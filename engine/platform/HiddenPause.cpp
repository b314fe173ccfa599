#include "engine/platform/HiddenPause.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace engine {

void HiddenPause::SetHidden(bool hidden, Time& time, AudioMixer* mixer) {
    if (hidden == _holding) {
        return;
    }
    _holding = hidden;
    if (hidden) {
        _heldTimeScale = time.timeScale();
        time.setTimeScale(0.0f);
    } else {
        time.setTimeScale(_heldTimeScale);
    }
    if (mixer) {
        mixer->SetOutputPaused(hidden);
    }
}

}  // namespace engine
