#pragma once

#include "engine/platform/Haptics.h"

namespace engine {

// The phone's motor as the browser offers it (navigator.vibrate): each haptic kind becomes a
// short pattern of buzzes; where the browser has no vibration, nothing happens.
class WebHaptics : public Haptics {
public:
    void SetHapticsActive(bool active) override;
    bool hapticsActive() const override { return _active; }
    void Play(HapticKind kind) override;
    void StartContinuous(float intensity, float sharpness, float duration) override;
    void StopContinuous() override;

private:
    bool _active = false;
};

}  // namespace engine
