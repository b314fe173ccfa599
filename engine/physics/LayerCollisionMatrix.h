#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Layers.h"

namespace engine {

// Which pairs of layers meet (collide and report triggers). Symmetric; every pair meets until
// told otherwise.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { _rows.fill(~std::uint32_t{0}); }

    // False for a layer index outside the World's layers, which leaves the matrix unchanged.
    bool Set(int layerA, int layerB, bool collide);
    bool Collides(int layerA, int layerB) const;

    static bool IsLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }

private:
    std::array<std::uint32_t, Layers::kCount> _rows;
};

}  // namespace engine
