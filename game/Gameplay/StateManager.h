#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventRef.h"
#include "game/Gameplay/PlayerState.h"

// Keeps what the player is doing and tells the listeners whenever that changes.
class StateManager : public engine::Behaviour {
public:
    // Raised with the new state's number.
    engine::EventRef<int> onPlayerStateChanged;

    // Writing the state the player is already in tells nobody.
    void playerState(PlayerState state);
    void OnLevelLoad();

private:
    PlayerState _playerState = PlayerState::Idle;
};
