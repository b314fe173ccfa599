#pragma once

#include "engine/platform/HapticKind.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Behaviour.h"
#include "engine/shared/SharedVar.h"

namespace Brevane::Managers {

// One public call per haptic preset, so that each game event can be bound to the feel it
// wants, plus a continuous buzz. Single haptics respect the player's vibration switch; the
// continuous one does not. It drives the World's haptics system; without one it stays still.
class VibrationBehaviour : public engine::Behaviour {
public:
    engine::SharedVar<bool>* vibrationStatus = nullptr;
    float loopInstensity = 0.2f;
    float loopSharpness = 0.75f;
    float loopDuration = 1.0f;

    void Light() { StartVibration(engine::HapticKind::LightImpact); }
    void Soft() { StartVibration(engine::HapticKind::SoftImpact); }
    void Medium() { StartVibration(engine::HapticKind::MediumImpact); }
    void Heavy() { StartVibration(engine::HapticKind::HeavyImpact); }
    void Success() { StartVibration(engine::HapticKind::Success); }
    void Failure() { StartVibration(engine::HapticKind::Failure); }
    void Rigid() { StartVibration(engine::HapticKind::RigidImpact); }
    void Selection() { StartVibration(engine::HapticKind::Selection); }
    void Warning() { StartVibration(engine::HapticKind::Warning); }
    void Custom(engine::HapticKind type) { StartVibration(type); }

    void StartLoop() { CustomLoop(loopInstensity, loopSharpness, loopDuration); }
    void CustomLoop(float intensity, float sharpness, float duration);
    void StopLoop();

protected:
    void OnStart() override;
    void StartVibration(engine::HapticKind type);

private:
    engine::Haptics* Device() const;
};

}  // namespace Brevane::Managers
