#pragma once

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

// Spins its node about its own axes at `Speed` degrees per second of game time.
class AutoRotator : public engine::Behaviour {
public:
    engine::Vec3 Speed;

protected:
    void OnUpdate() override;
};
