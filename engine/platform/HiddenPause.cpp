/*
 * Passes each change of visibility on to game time and, if there is one, the mixer.
 */
#include "engine/platform/HiddenPause.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace engine {

void HiddenPause::SetHidden(bool hidden, Time& time, AudioMixer* mixer) {
    // Repeats end here, so one release answers each hold.
    if (hidden == _holding) {
        return;
    }
    _holding = hidden;
    time.setHeld(TimeHold::Hidden, hidden);
    if (mixer) {
        mixer->SetOutputPaused(hidden);
    }
}

}  // namespace engine
