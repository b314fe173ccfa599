/*
 * Counts ended levels and schedules the follow-up, cancelling a pending one so they cannot stack.
 */
#include "game/Content/LevelAdvance.h"

void LevelAdvance::OnLevelWon() {
    ++_endedLevels;
    StopRoutine(_pending);
    _pending = Invoke([this] { levelManager->NextLevelRaise(); }, delay);
}

void LevelAdvance::OnLevelLost() {
    ++_endedLevels;
    StopRoutine(_pending);
    _pending = Invoke([this] { reload->Raise(); }, delay);
}
