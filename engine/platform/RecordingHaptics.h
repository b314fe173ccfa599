#pragma once

#include <vector>

#include "engine/platform/Haptics.h"

namespace engine {

// Keeps every request that reached the motor, for tests to read back.
class RecordingHaptics : public Haptics {
public:
    enum class Call { Single, StartContinuous, StopContinuous };

    struct Request {
        Call call;
        HapticKind kind = HapticKind::None;
        float intensity = 0.0f;
        float sharpness = 0.0f;
        float duration = 0.0f;
    };

    void SetHapticsActive(bool active) override { _active = active; }
    bool hapticsActive() const override { return _active; }
    void Play(HapticKind kind) override;
    void StartContinuous(float intensity, float sharpness, float duration) override;
    void StopContinuous() override;

    const std::vector<Request>& requests() const { return _requests; }

private:
    void Record(const Request& request);

    bool _active = false;
    std::vector<Request> _requests;
};

}  // namespace engine
