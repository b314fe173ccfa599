#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

// Decides which broadphase pairs Bullet keeps: objects that may meet (not two static ones, not
// two parts of one body) on layers that the matrix lets meet.
class BroadphaseFilter : public btOverlapFilterCallback {
public:
    explicit BroadphaseFilter(const LayerCollisionMatrix& matrix) : _matrix(matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;

private:
    const LayerCollisionMatrix& _matrix;
};

}  // namespace engine
