#include "engine/platform/RecordingHaptics.h"

namespace engine {

void RecordingHaptics::Buzz(HapticKind kind) {
    Record({Call::Single, kind});
}

void RecordingHaptics::BuzzContinuous(float intensity, float sharpness, float duration) {
    Record({Call::StartContinuous, HapticKind::None, intensity, sharpness, duration});
}

void RecordingHaptics::StopBuzz() {
    Record({Call::StopContinuous});
}

// Like the motor, the recorder hears nothing while output is off: the base class sees to that.
void RecordingHaptics::Record(const Request& request) {
    _requests.push_back(request);
}

}  // namespace engine
