/*
 * Each haptic request ends as an info log line rather than a vibration, and AddDeviceHaptics
 * registers this class as a system of the given world, so callers only ever see the Haptics base.
 */
#include "engine/platform/sdl/DesktopHaptics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

Haptics& Haptics::AddDeviceHaptics(World& world) {
    return world.AddSystem<DesktopHaptics>();
}

void DesktopHaptics::Buzz(HapticKind kind) {
    Log::Info("Haptics: " + std::string(HapticKindName(kind)));
}

void DesktopHaptics::BuzzContinuous(float intensity, float sharpness, float duration) {
    Log::Info("Haptics: continuous intensity " + std::to_string(intensity) + " sharpness " +
              std::to_string(sharpness) + " for " + std::to_string(duration) + " s");
}

void DesktopHaptics::StopBuzz() {
    Log::Info("Haptics: continuous stopped");
}

}  // namespace engine
