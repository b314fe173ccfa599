#pragma once

#include "game/Gameplay/BaseGameManager.h"

// The game's manager: one finger for the whole game, and gameplay starts with each level.
class GameManager : public BaseGameManager {
public:
    void OnLevelLoaded() { StartGameplay(); }

protected:
    void OnCreate() override;
};
