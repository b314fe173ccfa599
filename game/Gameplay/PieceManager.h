#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/shared/CallbackList.h"
#include "engine/shared/EventRef.h"
#include "engine/shared/ValueRef.h"

namespace engine {
class Collider;
}

// Settles a meeting of a piece of the player's side with an enemy by level: a piece of at
// least the enemy's level knocks it away; a stronger enemy beats the piece.
class PieceManager : public engine::Behaviour {
public:
    engine::ValueRef<int> currentLevel;
    engine::EventRef<> onPlayerHitEnemy;
    engine::EventRef<> onEnemyHitPlayer;
    engine::CallbackList<> playHitAnimation;
    engine::Ref<engine::Scenode> fxObject;

    void OnLevelLoaded();
    void OnGameStarted();
    // The winner's strike animation first, then the outcome.
    void OnEnemyAhead(engine::Collider* enemy);
    void OnPieceTriggerEnemy(engine::Collider* enemy);
};
