#pragma once

#include "engine/platform/HapticKind.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class World;

// The device's haptic motor. Added to the World as a system so that any behaviour finds the
// one back end in use (a phone's motor, the desktop's log, a test's recorder).
class Haptics : public WorldSystem {
public:
    // Adds the back end of the device this build runs on: the desktop's log, or the browser's
    // vibration where the phone has one. Each build compiles exactly one of them.
    static Haptics& AddDeviceHaptics(World& world);

    // Output is off until switched on; while off, nothing below reaches the device.
    void SetHapticsActive(bool active);
    bool hapticsActive() const { return _active; }
    void Play(HapticKind kind);
    // A steady buzz; intensity and sharpness are 0..1, duration in real seconds.
    void StartContinuous(float intensity, float sharpness, float duration);
    void StopContinuous();

protected:
    // What reaches the device: only while output is on.
    virtual void Buzz(HapticKind kind) = 0;
    virtual void BuzzContinuous(float intensity, float sharpness, float duration) = 0;
    virtual void StopBuzz() = 0;
    // Output is being switched off: a device that keeps buzzing on its own stops here.
    virtual void OnSwitchingOff() {}

private:
    bool _active = false;
};

}  // namespace engine
