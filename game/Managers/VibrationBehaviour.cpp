/*
 * Sends haptic requests to the World's haptics system, looked up afresh for each call. The presets
 * pass through one method that checks the player's switch, while the continuous buzz goes to the
 * device directly.
 */
#include "game/Managers/VibrationBehaviour.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Brevane::Managers {

void VibrationBehaviour::OnStart() {
    if (engine::Haptics* device = Device()) {
        device->SetHapticsActive(true);
    }
}

void VibrationBehaviour::StartVibration(engine::HapticKind type) {
    if (!vibrationStatus->Value()) {
        return;
    }
    if (engine::Haptics* device = Device()) {
        device->Play(type);
    }
    // Logged even when there is no device, so a request can be followed without one.
    engine::Log::Info("Vibration " + std::string(engine::HapticKindName(type)));
}

void VibrationBehaviour::CustomLoop(float intensity, float sharpness, float duration) {
    if (engine::Haptics* device = Device()) {
        device->StartContinuous(intensity, sharpness, duration);
    }
}

void VibrationBehaviour::StopLoop() {
    if (engine::Haptics* device = Device()) {
        device->StopContinuous();
    }
}

// May be null, which each caller checks.
engine::Haptics* VibrationBehaviour::Device() const {
    return world().GetSystem<engine::Haptics>();
}

}  // namespace Brevane::Managers
