/*
 * Compares the piece's level with the enemy's and raises the outcome. OnEnemyAhead starts one
 * side's strike animation, then passes the same collider to OnPieceTriggerEnemy, which settles the
 * meeting.
 */
#include "game/Gameplay/PieceManager.h"

#include "engine/physics/Collider.h"
#include "game/Gameplay/EnemyManager.h"

namespace {
EnemyManager& EnemyOf(const engine::Collider& enemy) {
    return *enemy.node().GetComponentInParent<EnemyManager>();
}
// The knock-back always lifts a little, however far apart the two are.
constexpr float kKnockLift = 0.25f;
}  // namespace

void PieceManager::OnLevelLoaded() {
    fxObject->SetActive(false);
}

void PieceManager::OnGameStarted() {
    fxObject->SetActive(true);
}

void PieceManager::OnEnemyAhead(engine::Collider* enemy) {
    EnemyManager& opponent = EnemyOf(*enemy);
    if (opponent.enemyLevel > currentLevel.Value()) {
        opponent.HitPlayerAnimation();
    } else {
        playHitAnimation.Invoke();
    }
    OnPieceTriggerEnemy(enemy);
}

void PieceManager::OnPieceTriggerEnemy(engine::Collider* enemy) {
    EnemyManager& opponent = EnemyOf(*enemy);
    // A tie goes to the piece: 5 against 5 knocks the enemy away, while 4 against 5 only raises
    // the loss. OnEnemyAhead must split the levels the same way, or the loser would strike.
    if (currentLevel.Value() < opponent.enemyLevel) {
        onEnemyHitPlayer.Raise();
        return;
    }
    onPlayerHitEnemy.Raise();
    const engine::Vec3 enemyPosition = enemy->transform().position();
    const engine::Vec3 piecePosition = transform().position();
    opponent.TakeHit(
        {enemyPosition.x - piecePosition.x, kKnockLift, enemyPosition.z - piecePosition.z});
}
