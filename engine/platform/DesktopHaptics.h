#pragma once

#include "engine/platform/Haptics.h"

namespace engine {

// A desktop has no motor: each haptic becomes a log line, so a run shows what a phone would
// have felt.
class DesktopHaptics : public Haptics {
public:
    void SetHapticsActive(bool active) override { _active = active; }
    bool hapticsActive() const override { return _active; }
    void Play(HapticKind kind) override;
    void StartContinuous(float intensity, float sharpness, float duration) override;
    void StopContinuous() override;

private:
    bool _active = false;
};

}  // namespace engine
