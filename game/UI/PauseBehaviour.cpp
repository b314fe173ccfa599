#include "game/UI/PauseBehaviour.h"

#include "engine/scene/World.h"

void PauseBehaviour::SetPauseState(bool isPaused) {
    world().time().setTimeScale(isPaused ? 0.0f : 1.0f);
}
