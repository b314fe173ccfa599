#pragma once

#include <string>

#include "engine/scene/Template.h"
#include "game/Gameplay/PieceTypes.h"
#include "game/Templates/PieceTemplates.h"

// An enemy standing on the track: a root carrying the EnemyPieceHandler and the EnemyManager
// side by side, and a "Piece" child under which the handler builds its chess piece.
class EnemyTemplate {
public:
    struct Settings {
        PieceTypes pieceType = PieceTypes::Pawn;
        int level = 1;
        int force = 0;
        float delay = 0.0f;
        std::string tag = "Enemy";
    };

    // The pieces must outlive every copy made from the template.
    static engine::Template Make(const PieceTemplates& pieces, const Settings& settings);
};
