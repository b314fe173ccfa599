/*
 * Stands in for a motor by turning each of the three protected output hooks into a Request
 * appended to one list, so the list's order is the order of the calls.
 */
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
        // A stop request leaves this and the fields below at their defaults.
        HapticKind kind = HapticKind::None;
        float intensity = 0.0f;
        float sharpness = 0.0f;
        float duration = 0.0f;
    };

    const std::vector<Request>& requests() const { return _requests; }

protected:
    void Buzz(HapticKind kind) override;
    void BuzzContinuous(float intensity, float sharpness, float duration) override;
    void StopBuzz() override;

private:
    void Record(const Request& request);

    std::vector<Request> _requests;
};

}  // namespace engine
