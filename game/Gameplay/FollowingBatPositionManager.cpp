/*
 * Places the node's children, in list order, into one of three formations. Each layout works out
 * local positions and passes them to Place, which either starts a tween or sets them at once.
 * Since list order decides the slots, removing a child shifts the later ones forward at the next
 * layout.
 */
#include "game/Gameplay/FollowingBatPositionManager.h"

#include <cmath>

#include "engine/scene/Scenode.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr float kRowMoveSeconds = 1.0f;
constexpr float kBlockMoveSeconds = 0.5f;
constexpr int kFirstBowlingRowSlots = 2;

// x of slot `slot` in a row of `slots`, the row centred on the formation's axis.
float CentredX(int slot, int slots, float spacing) {
    // Three slots with spacing 2 give -2, 0 and 2; two slots give -1 and 1.
    return (static_cast<float>(slot) - static_cast<float>(slots - 1) * 0.5f) * spacing;
}

}  // namespace

void FollowingBatPositionManager::ReArrangeBowling(bool useAnimation) {
    const auto& children = node().children();
    const int count = static_cast<int>(children.size());
    currentChildIndex = 0;
    int next = 0;
    int slots = kFirstBowlingRowSlots;
    bool rowFilled = true;
    // Ends after the first row with an empty slot. Five children fill rows of 2 and 3, then a row
    // of 4 finds nobody left, so currentChildIndex finishes at 3. Without children one row is
    // still visited.
    while (rowFilled) {
        const float z = -static_cast<float>(currentChildIndex) * rowsOffset;
        for (int slot = 0; slot < slots; ++slot) {
            if (next < count) {
                Place(*children[next], {CentredX(slot, slots, colsOffset), 0.0f, z}, useAnimation,
                      kRowMoveSeconds);
                ++next;
            } else {
                rowFilled = false;
            }
        }
        ++currentChildIndex;
        ++slots;
    }
}

void FollowingBatPositionManager::ReArrange(bool useAnimation) {
    const auto& children = node().children();
    const int count = static_cast<int>(children.size());
    const int columns = numberOfcolumns;
    // Rounds up so that a partial row counts: 7 children in 3 columns need 3 rows, and the last
    // holds a single child at x = 0.
    const int rowCount =
        static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
    int next = 0;
    for (int row = 0; row < rowCount; ++row) {
        const int left = count - row * columns;
        const int inRow = left < columns ? left : columns;
        const float z = -static_cast<float>(row) * rowsOffset;
        for (int slot = 0; slot < inRow; ++slot) {
            Place(*children[next], {CentredX(slot, inRow, colsOffset), 0.0f, z}, useAnimation,
                  kRowMoveSeconds);
            ++next;
        }
    }
}

void FollowingBatPositionManager::Organize() {
    float col = 0.0f;
    float row = 0.0f;
    // Half the block's width, subtracted to centre it: with size 1 and 3 columns the cells sit at
    // x = -1, 0 and 1.
    const float halfWidth = size * numberOfColumns * 0.5f;
    for (engine::Scenode* child : node().children()) {
        Place(*child, {size * col + size * 0.5f - halfWidth, 0.0f, size * row}, true,
              kBlockMoveSeconds);
        // Tests whether the next column number is a multiple of numberOfColumns. With 3 columns,
        // col 2 closes the row; with 0 the remainder is not a number, so the row never ends.
        if (std::fmod(col + 1.0f, numberOfColumns) == 0.0f) {
            row += 1.0f;
            col = 0.0f;
        } else {
            col += 1.0f;
        }
    }
}

void FollowingBatPositionManager::Place(engine::Scenode& child, const engine::Vec3& to,
                                        bool useAnimation, float seconds) const {
    if (useAnimation) {
        engine::TweenSystem::In(world()).MoveLocalPosition(child, to, seconds);
    } else {
        child.transform().setLocalPosition(to);
    }
}
