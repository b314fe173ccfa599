/*
 * Builds a flat ring mesh and, after each update, moves the marker under its piece.
 */
#include "game/Presentation/PlayerMarker.h"

#include <vector>

#include "engine/render/MeshBuilder.h"

namespace {
// The washer spans heights 0.02 to 0.04, clear of the marker's own zero level.
constexpr float kLift = 0.02f;
constexpr float kThickness = 0.02f;
constexpr int kRingSegments = 40;
}  // namespace

std::shared_ptr<engine::Mesh> PlayerMarker::RingMesh() {
    // A closed cross-section turned about the axis: a flat washer.
    const std::vector<engine::Vec2> section = {{kInnerRadius, kLift},
                                               {kOuterRadius, kLift},
                                               {kOuterRadius, kLift + kThickness},
                                               {kInnerRadius, kLift + kThickness},
                                               {kInnerRadius, kLift}};
    engine::MeshBuilder builder;
    builder.AddRevolution(section, kRingSegments, 60.0f);
    return builder.Build();
}

void PlayerMarker::OnAfterUpdate() {
    // Local coordinates are copied across, so both nodes need the same parent space. Height is
    // fixed at 0, so the ring stays down when the piece rises.
    const engine::Vec3 at = piece->localPosition();
    transform().setLocalPosition({at.x, 0.0f, at.z});
}
