#pragma once

#include "engine/scene/Behaviour.h"

// Stops game time while paused. Resuming sets the normal speed, not the one before the pause,
// so a pause can never leave the game running slow or fast.
class PauseBehaviour : public engine::Behaviour {
public:
    void SetPauseState(bool isPaused);
};
