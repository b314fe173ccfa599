/*
 * Compares an enemy's level with the player's at start and on each level event, then restyles the
 * label; the event's own number is ignored, so playerLevel must already hold the new value when it
 * is raised.
 */
#include "game/Presentation/ThreatLabel.h"

#include "engine/render/WorldLabel.h"
#include "engine/scene/Scenode.h"
#include "game/Gameplay/EnemyPieceHandler.h"
#include "game/Gameplay/PieceUIManager.h"

namespace {
const engine::Color kBeatable{0.62f, 1.0f, 0.62f, 1.0f};
const engine::Color kStronger{1.0f, 0.62f, 0.32f, 1.0f};
const engine::Color kStrongerBox{0.35f, 0.02f, 0.02f, 0.8f};
const engine::Color kNoBox{0.0f, 0.0f, 0.0f, 0.0f};
constexpr char kStrongerMark = '!';
}  // namespace

void ThreatLabel::OnStart() {
    onPlayerLevelChanged->Register(*this, [this](int) { Refresh(); });
    Refresh();
}

void ThreatLabel::Refresh() {
    const int enemyLevel = node().GetComponent<EnemyPieceHandler>()->level.Value();
    // Equal levels count as beatable, and the result is stored before the label check, so
    // beatable() is right even without a label.
    _beatable = enemyLevel <= playerLevel->Value();
    PieceUIManager* levelLabel = node().GetComponentInChildren<PieceUIManager>();
    engine::WorldLabel* shown = node().GetComponentInChildren<engine::WorldLabel>();
    if (!levelLabel || !shown) {
        return;
    }
    // Zero copies empty the prefix, so an old mark disappears.
    levelLabel->pre.assign(_beatable ? 0u : 1u, kStrongerMark);
    levelLabel->OnPlayerLevelChanged(enemyLevel);
    levelLabel->text->SetColor(_beatable ? kBeatable : kStronger);
    shown->badge = _beatable ? kNoBox : kStrongerBox;
}
