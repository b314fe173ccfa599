/*
 * Gates every request on one flag, so the back end's buzz and stop hooks run only while output is
 * on.
 */
#include "engine/platform/Haptics.h"

namespace engine {

void Haptics::SetHapticsActive(bool active) {
    if (!active && _active) {
        // Runs only on a change from on to off, while the flag still reads on.
        OnSwitchingOff();
    }
    _active = active;
}

void Haptics::Play(HapticKind kind) {
    if (_active) {
        Buzz(kind);
    }
}

void Haptics::StartContinuous(float intensity, float sharpness, float duration) {
    if (_active) {
        BuzzContinuous(intensity, sharpness, duration);
    }
}

void Haptics::StopContinuous() {
    if (_active) {
        StopBuzz();
    }
}

}  // namespace engine
