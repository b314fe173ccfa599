#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/shared/EventChannel.h"
#include "game/LevelManager/LevelManagerDebugger.h"

// Stands for the press of the end panels' buttons when nobody is there to press them: a won
// level moves on to the next one, a lost one is played again, each after a short pause. While
// switched off it only counts the levels that ended.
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
