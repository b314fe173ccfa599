/*
 * Counts each ending and, while enabled, schedules the matching follow-up.
 */
#include "game/Presentation/LevelAdvance.h"

void LevelAdvance::OnLevelWon() {
    ++_endedLevels;
    if (!enabled()) {
        return;  // the player presses the panel's button instead
    }
    // Drops the earlier pending action, so a new ending restarts the pause.
    StopRoutine(_pending);
    _pending = Invoke([this] { levelManager->NextLevelRaise(); }, delay);
}

void LevelAdvance::OnLevelLost() {
    ++_endedLevels;
    if (!enabled()) {
        return;
    }
    StopRoutine(_pending);
    _pending = Invoke([this] { reload->Raise(); }, delay);
}
