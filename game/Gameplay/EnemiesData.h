#pragma once

#include "game/Gameplay/PieceTypes.h"

// One enemy of a described level: the shape it wears and the level it fights with.
struct EnemiesData {
    PieceTypes type = PieceTypes::Pawn;
    int level = 0;
};
