#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

// A gold ring on the road under the player's own piece, so that it is found at a glance in a
// crowd of pieces of the same colour. It sits beside the piece rather than under it, so the
// piece's own looks stay all the meshes it holds; it follows the piece along the road and across
// it, and stays on the ground when the piece jumps or falls.
class PlayerMarker : public engine::Behaviour {
public:
    static constexpr float kInnerRadius = 0.48f;
    static constexpr float kOuterRadius = 0.62f;

    // The piece, a sibling of the marker's node.
    const engine::Transform* piece = nullptr;

    // A flat ring lying on y = 0, a little raised so the road does not hide it.
    static std::shared_ptr<engine::Mesh> RingMesh();

protected:
    void OnAfterUpdate() override;
};
