/*
 * Traces each broadphase proxy back to the PhysicsObject behind it, then asks both the objects and
 * their layers whether the pair may meet. Either one can refuse the pair.
 */
#include "engine/physics/BroadphaseFilter.h"

#include "engine/physics/PhysicsObject.h"

namespace engine {

namespace {
const PhysicsObject* OwnerOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const PhysicsObject*>(object->getUserPointer()) : nullptr;
}
}  // namespace

bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                               btBroadphaseProxy* proxy1) const {
    const PhysicsObject* a = OwnerOf(proxy0);
    const PhysicsObject* b = OwnerOf(proxy1);
    // A collision object without an owner set as its user pointer collides with nothing.
    if (!a || !b) {
        return false;
    }
    return PhysicsObject::CanMeet(*a, *b) && _matrix.Collides(a->layer(), b->layer());
}

}  // namespace engine
