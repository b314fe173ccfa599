#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class World;

// A soft dark disc on the ground under its node: the shadow of a small thing lit from above.
// It lies at `groundHeight` (or at the node itself when that is lower, for things that fell off
// a raised road), grows with the node's horizontal scale, and fades as the node rises, gone at
// `fadeHeight` above the ground. Every blob of a frame is drawn in one draw call.
class BlobShadow : public Component {
public:
    float radius = 0.45f;  // in the node's own units
    float opacity = 0.5f;
    float groundHeight = 0.0f;
    float fadeHeight = 2.5f;

    static void CollectActive(const World& world, std::vector<BlobShadow*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
