#pragma once

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Scenode;
}

// Gives every direct child of its node (the crowd's members) a place in the node's local
// space: x runs across the track, rows lie along z. The game uses the bowling rows; the grid
// and the block layouts are there for configuration.
class FollowingBatPositionManager : public engine::Behaviour {
public:
    int rows = 0;
    // Columns of the grid layout; at least 1.
    int numberOfcolumns = 0;
    // Distance between rows of the bowling and grid layouts; rows go back, toward -z.
    float rowsOffset = 0.0f;
    // Distance between neighbours in a row of the bowling and grid layouts.
    float colsOffset = 0.0f;
    // Cell size of the block layout.
    float size = 0.0f;
    // Columns of the block layout; not rounded, so 2.5 starts a row after every fifth piece.
    float numberOfColumns = 0.0f;
    // While the bowling rows are laid out, the row being filled; afterwards the rows visited.
    int currentChildIndex = 0;

    // Rows of 2, 3, 4, ... behind the player's piece, each centred for its full width; a short
    // last row fills from its left end.
    void ReArrangeBowling(bool useAnimation);
    // Rows of numberOfcolumns; a short last row is centred on its own count.
    void ReArrange(bool useAnimation);
    // Square cells of `size`, rows going forward; always animated.
    void Organize();

private:
    // Earlier moves still running are left alone: the one started last writes last.
    void Place(engine::Scenode& child, const engine::Vec3& to, bool useAnimation,
               float seconds) const;
};
