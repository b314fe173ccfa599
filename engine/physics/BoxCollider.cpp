#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
// Bullet rounds a box's edges by its margin; a thin box gets a thinner margin to stay a box.
constexpr float kMarginShareOfSmallestHalfExtent = 0.1f;
}  // namespace

void BoxCollider::setSize(const Vec3& size) {
    if (!(_size == size)) {
        _size = size;
        Rebuild();
    }
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) {
    const Vec3 half = Vec3::Scale(_size, scale) * 0.5f;
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
    const float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(box->getMargin(), smallest * kMarginShareOfSmallestHalfExtent));
    return box;
}

Bounds BoxCollider::LocalBounds() const {
    return {center(), _size};
}

}  // namespace engine
