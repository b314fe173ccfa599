#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

// A directional light shining along its node's forward. The renderer lights the scene with the
// first active one; without any, lit materials get a default white light from above.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;

    Vec3 direction() const;

    static Light* Main(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
