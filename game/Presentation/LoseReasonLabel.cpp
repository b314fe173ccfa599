/*
 * Writes the reason line from two sources: a road defeat, pieced together from the last enemy
 * contact and the hit that follows, or the strengths compared at the end of the track. Loading a
 * level clears both the line and the remembered enemy.
 */
#include "game/Presentation/LoseReasonLabel.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game/Gameplay/BossManager.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Gameplay/PlayerManager.h"

namespace {
std::string FinaleReason(int strength, int bossLevel) {
    const std::string numbers = std::to_string(strength) + " vs " + std::to_string(bossLevel);
    return numbers +
           (strength == bossLevel ? ": a tie goes to the boss" : ": the boss is stronger");
}

std::string RoadReason(int enemyLevel, int pieceLevel) {
    return "Level " + std::to_string(enemyLevel) + " enemy beat your level " +
           std::to_string(pieceLevel);
}
}  // namespace

void LoseReasonLabel::OnLevelLoaded() {
    _enemyMet = 0;
    label->SetText("");
}

void LoseReasonLabel::OnEnemyContact(engine::Collider* enemy) {
    // The collider may sit on a child node, so the manager is sought up the parents; 0 stands for
    // none found.
    const auto* manager = enemy ? enemy->node().GetComponentInParent<EnemyManager>() : nullptr;
    _enemyMet = manager ? manager->enemyLevel : 0;
}

void LoseReasonLabel::OnEnemyHitPlayer(int pieceLevel) {
    // Relies on the contact having been reported before the hit.
    label->SetText(RoadReason(_enemyMet, pieceLevel));
}

void LoseReasonLabel::OnReachedEnd() {
    const BossManager* boss = world().FindFirst<BossManager>();
    const int strength = player->Strength();
    // A tie is a loss: 12 against 12 gives a reason, 13 against 12 leaves the line empty.
    const bool lost = boss && strength <= boss->level.Value();
    label->SetText(lost ? FinaleReason(strength, boss->level.Value()) : "");
}
