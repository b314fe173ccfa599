#pragma once

#include "engine/platform/Haptics.h"

namespace engine {

// The phone's motor as the browser offers it (navigator.vibrate): each haptic kind becomes a
// short pattern of buzzes; where the browser has no vibration, nothing happens.
class WebHaptics : public Haptics {
protected:
    void Buzz(HapticKind kind) override;
    void BuzzContinuous(float intensity, float sharpness, float duration) override;
    void StopBuzz() override;
    void OnSwitchingOff() override;
};

}  // namespace engine
