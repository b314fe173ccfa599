/*
 * Rebuilds the whole label from the prefix and the current level.
 */
#include "game/Gameplay/PieceUIManager.h"

void PieceUIManager::OnPlayerLevelChanged(int /*_currentLevel*/) {
    text->SetText(pre + std::to_string(currentLevel.Value()));
}
