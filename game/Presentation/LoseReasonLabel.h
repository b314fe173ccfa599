#pragma once

#include "engine/render/Text.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
}

class PlayerManager;

// A lost level with nothing said reads as bad luck; the lose panel names what decided it: the
// two numbers weighed at the boss, or the enemy that outranked the player's piece on the road.
// Sits on the lose panel and writes into its reason line.
class LoseReasonLabel : public engine::Behaviour {
public:
    engine::Text* label = nullptr;
    const PlayerManager* player = nullptr;

    void OnLevelLoaded();
    // Every enemy the player's piece runs into passes by first; the one that beats it is the
    // last one met.
    void OnEnemyContact(engine::Collider* enemy);
    void OnEnemyHitPlayer(int pieceLevel);
    // A finale that will be won, or a level without a boss, leaves the line empty.
    void OnReachedEnd();

private:
    int _enemyMet = 0;
};
