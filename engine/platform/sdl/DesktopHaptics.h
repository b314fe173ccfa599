#pragma once

#include "engine/platform/Haptics.h"

namespace engine {

// A desktop has no motor: each haptic becomes a log line, so a run shows what a phone would
// have felt.
class DesktopHaptics : public Haptics {
protected:
    void Buzz(HapticKind kind) override;
    void BuzzContinuous(float intensity, float sharpness, float duration) override;
    void StopBuzz() override;
};

}  // namespace engine
