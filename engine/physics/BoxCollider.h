#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An axis-aligned box in its node's frame.
class BoxCollider : public Collider {
public:
    Bounds LocalBounds() const override;
    const Vec3& size() const { return _size; }
    void setSize(const Vec3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) override;

private:
    Vec3 _size = Vec3::One();
};

}  // namespace engine
