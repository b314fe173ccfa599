/*
 * Turns a radius and a whole height into Bullet's capsule, and rebuilds the collider only when a
 * setting really changes, because a rebuild takes it out of the simulation and back.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    if (_radius != radius) {
        _radius = radius;
        Rebuild();
    }
}

void CapsuleCollider::setHeight(float height) {
    if (_height != height) {
        _height = height;
        Rebuild();
    }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) {
    const float radius = _radius * std::max(scale.x, scale.z);
    // Radius 0.5 and height 2 at scale (2, 1, 1) give radius 1 and height 2, leaving a straight
    // part of 0: a ball.
    const float height = _height * scale.y;
    // Bullet measures the straight part between the two cap centres.
    return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
}

Bounds CapsuleCollider::LocalBounds() const {
    return {center(), Vec3(2.0f * _radius, std::max(_height, 2.0f * _radius), 2.0f * _radius)};
}

}  // namespace engine
