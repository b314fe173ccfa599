/*
 * Builds a Bullet sphere from the radius and scale; a changed radius goes through Rebuild, an
 * equal one does nothing.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {

void SphereCollider::setRadius(float radius) {
    if (_radius != radius) {
        _radius = radius;
        Rebuild();
    }
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) {
    // Radius 0.5 under scale (1, 3, 2) gives a ball of radius 1.5.
    return std::make_unique<btSphereShape>(_radius * std::max({scale.x, scale.y, scale.z}));
}

Bounds SphereCollider::LocalBounds() const {
    return {center(), Vec3::One() * (2.0f * _radius)};
}

}  // namespace engine
