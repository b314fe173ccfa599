/*
 * Maps the pause flag onto the world clock's Menu hold.
 */
#include "game/UI/PauseBehaviour.h"

#include "engine/scene/World.h"

void PauseBehaviour::SetPauseState(bool isPaused) {
    world().time().setHeld(engine::TimeHold::Menu, isPaused);
}
