/*
 * Stores the player's state and raises its number on a change; level load sets Idle.
 */
#include "game/Gameplay/StateManager.h"

void StateManager::playerState(PlayerState state) {
    if (state == _playerState) {
        return;
    }
    _playerState = state;
    onPlayerStateChanged.Raise(static_cast<int>(state));
}

void StateManager::OnLevelLoad() {
    playerState(PlayerState::Idle);
}
