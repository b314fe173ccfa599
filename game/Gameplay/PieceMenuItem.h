#pragma once

namespace engine {
class World;
}

// An authoring command: after the palette changed, every piece in the scene shows its side's
// colour again. Pieces made later take the palette when they start, so the templates need no
// recolouring of their own.
class PieceMenuItem {
public:
    // Recolours every PieceColorController of `world`, on inactive objects and disabled
    // behaviours too.
    static void UpdateAllPieces(engine::World& world);
};
