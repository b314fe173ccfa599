#pragma once

#include "engine/scene/Behaviour.h"

// Starts the animator on its node at a random point of its cycle, so that a crowd of equal
// pieces does not move in lockstep. Works once, then switches itself off.
class AnimationDelay : public engine::Behaviour {
protected:
    void OnStart() override;
};
