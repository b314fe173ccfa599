#pragma once

#include "engine/core/Vec3.h"
#include "game/Gameplay/EnemyPieceHandler.h"

// The enemy at the track's end. Its piece is built like any enemy's; it is let go when the
// player arrives as the winner, so the impact can knock it over.
class BossManager : public EnemyPieceHandler {
public:
    void OnPlayerReachedEndWithState(bool isWinner);
    // The boss strikes.
    void OnLevelLose();
    void OnWin(engine::Vec3 dir, float force);
    // Pushed and tipped over along `away` when no blow reached it: a beaten boss goes down.
    void KnockOver(engine::Vec3 away, float force);

private:
    void ReleaseBody();
};
