/*
 * Keeps one row of bits per layer and writes each setting into both rows, so the order of the two
 * layers does not matter when asking.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

bool LayerCollisionMatrix::Set(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        return false;
    }
    const std::uint32_t bitA = std::uint32_t{1} << layerA;
    const std::uint32_t bitB = std::uint32_t{1} << layerB;
    // Setting layers 1 and 3 turns on bit 3 in row 1 and bit 1 in row 3.
    if (collide) {
        _rows[layerA] |= bitB;
        _rows[layerB] |= bitA;
    } else {
        _rows[layerA] &= ~bitB;
        _rows[layerB] &= ~bitA;
    }
    return true;
}

bool LayerCollisionMatrix::Collides(int layerA, int layerB) const {
    // Must precede the lookup, as the numbers serve as index and shift.
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        return false;
    }
    return (_rows[layerA] >> layerB) & 1u;
}

}  // namespace engine
