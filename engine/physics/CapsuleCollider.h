#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule standing along its node's y axis. `height` is the whole length, caps included;
// a height below twice the radius makes a ball.
class CapsuleCollider : public Collider {
public:
    Bounds LocalBounds() const override;
    float radius() const { return _radius; }
    void setRadius(float radius);
    float height() const { return _height; }
    void setHeight(float height);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
