#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A sky behind everything the camera on the same node sees: `horizon` at eye level blending
// into `zenith` overhead, by the direction each pixel looks in, so the horizon stays where the
// ground meets it however the camera tilts. Below eye level it keeps the horizon colour.
class SkyGradient : public Component {
public:
    Color zenith{0.30f, 0.55f, 0.90f, 1.0f};
    Color horizon{0.80f, 0.90f, 0.98f, 1.0f};
    // Height of the look direction (its sine) at which the zenith colour is reached.
    float blendHeight = 0.35f;
};

}  // namespace engine
