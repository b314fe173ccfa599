/*
 * Logs each haptic request while output is active and drops it otherwise. AddDeviceHaptics is
 * defined here, so building this file is what gives a World the desktop back end.
 */
#include "engine/platform/DesktopHaptics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

Haptics& Haptics::AddDeviceHaptics(World& world) {
    return world.AddSystem<DesktopHaptics>();
}

void DesktopHaptics::Play(HapticKind kind) {
    if (_active) {
        Log::Info("Haptics: " + std::string(HapticKindName(kind)));
    }
}

void DesktopHaptics::StartContinuous(float intensity, float sharpness, float duration) {
    if (_active) {
        // Nothing is timed: the duration is only printed, and no stop line follows when it runs
        // out.
        Log::Info("Haptics: continuous intensity " + std::to_string(intensity) + " sharpness " +
                  std::to_string(sharpness) + " for " + std::to_string(duration) + " s");
    }
}

void DesktopHaptics::StopContinuous() {
    if (_active) {
        Log::Info("Haptics: continuous stopped");
    }
}

}  // namespace engine
