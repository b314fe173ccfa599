#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball; under a non-uniform scale it takes the largest axis.
class SphereCollider : public Collider {
public:
    Bounds LocalBounds() const override;
    float radius() const { return _radius; }
    void setRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
