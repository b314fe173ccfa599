#include "engine/platform/RecordingHaptics.h"

namespace engine {

void RecordingHaptics::Play(HapticKind kind) {
    Record({Call::Single, kind});
}

void RecordingHaptics::StartContinuous(float intensity, float sharpness, float duration) {
    Record({Call::StartContinuous, HapticKind::None, intensity, sharpness, duration});
}

void RecordingHaptics::StopContinuous() {
    Record({Call::StopContinuous});
}

// Like the motor, the recorder hears nothing while output is off.
void RecordingHaptics::Record(const Request& request) {
    if (_active) {
        _requests.push_back(request);
    }
}

}  // namespace engine
