#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"
#include "game/LevelManager/LevelManagerDebugger.h"

// Until the end-of-level panels with their buttons exist, this stands for the player's press:
// a won level moves on to the next one, a lost one is played again, each after a short pause.
class LevelAdvance : public engine::Behaviour {
public:
    float delay = 2.0f;
    Brevane::LevelManager::LevelManagerDebugger* levelManager = nullptr;
    engine::EventChannel<>* reload = nullptr;

    void OnLevelWon();
    void OnLevelLost();
    // Levels won or lost since the start.
    int endedLevels() const { return _endedLevels; }

private:
    engine::RoutineId _pending = 0;
    int _endedLevels = 0;
};
