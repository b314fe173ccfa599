#pragma once

#include "engine/scene/Behaviour.h"

// Stops game time while paused. It holds time rather than writing its scale, so resuming gives
// back only the pause: a slow motion under way runs on to its own end, and a hidden window
// still holds the game.
class PauseBehaviour : public engine::Behaviour {
public:
    void SetPauseState(bool isPaused);
};
