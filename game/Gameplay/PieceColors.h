#pragma once

#include "engine/core/Color.h"
#include "engine/shared/SharedAsset.h"
#include "game/Gameplay/PieceType.h"

// The palette of the two sides, shared by every piece.
class PieceColors : public engine::SharedAsset {
public:
    using engine::SharedAsset::SharedAsset;

    engine::Color PlayerColor;
    engine::Color EnemyColor;

    // Anything that is not the player's side wears the enemy colour.
    engine::Color GetColor(PieceType type) const {
        return type == PieceType::Player ? PlayerColor : EnemyColor;
    }
};
