#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {
class Material;
}

namespace Brevane::TrackBuilder {

// A cross-section of the track, swept along it by the TrackBuilder: an open polyline in the
// plane of a ring (x across the track, y up), with a texture u per point. Quads join
// neighbouring points only, so the first and the last point are not closed into a loop.
// Ordering the points by increasing x makes a flat outline face up.
class ProfileShape {
public:
    std::shared_ptr<engine::Material> Material;
    std::vector<engine::Vec2> Points;
    // One entry per point at least.
    std::vector<float> UV;

    int Count() const { return static_cast<int>(Points.size()); }
    engine::Vec3 operator[](int i) const;
    // Half the width of the flat run (y = 0) of the outline that the centre line crosses, to
    // its nearer end; 0 when the centre line crosses none.
    float DeckHalfWidth() const;

    // The built-in road, for a level that brings no outline of its own: a 4-unit deck with a
    // raised kerb on each side, u running 0..1 across by outline length, on a lit material.
    static ProfileShape Road();
};

}  // namespace Brevane::TrackBuilder
