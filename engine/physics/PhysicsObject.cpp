/*
 * Keeps one Bullet rigid body and one scene node in step. Before a step PullFromNode compares the
 * node with the last synced pose and carries a move over to Bullet; after it PushToNode writes the
 * simulated pose back and RememberNodePose records what the node then holds, so the write is not
 * taken for a move next time. Configure decides which of these directions matters by setting the
 * motion. The shape is borrowed and must outlive its use here.
 */
#include "engine/physics/PhysicsObject.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scenode.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

PhysicsObject::PhysicsObject(btCollisionShape& shape) : _shape(&shape) {
    // Zero mass makes the object static until Configure says otherwise. There is no motion state,
    // so poses are exchanged through the world transform directly.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
    _bt = std::make_unique<btRigidBody>(info);
    _bt->setUserPointer(this);
}

PhysicsObject::~PhysicsObject() {
    // A world destroyed first has already cleared _world, so the two may go in either order.
    if (_world) {
        _world->Remove(*this);
    }
}

Collider* PhysicsObject::ColliderAt(int childIndex) const {
    if (_colliders.empty()) {
        return nullptr;
    }
    // With a single collider each index leads to it, so a mesh contact that reports triangle 57
    // still finds its collider. With three colliders, index 1 is the second and -1 falls back to
    // the first.
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= _colliders.size()) {
        return _colliders.front();
    }
    return _colliders[static_cast<std::size_t>(childIndex)];
}

void PhysicsObject::setShape(btCollisionShape& shape) {
    _shape = &shape;
    _bt->setCollisionShape(&shape);
}

void PhysicsObject::Configure(PhysicsMotion motion, float mass, bool isTrigger) {
    _motion = motion;
    _isTrigger = isTrigger;
    // The old motion and trigger bits are cleared first, or a body turned from kinematic to
    // dynamic would still carry the kinematic flag.
    int flags = _bt->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION, which an earlier
    // kinematic setup may have left behind.
    _bt->forceActivationState(ACTIVE_TAG);
    if (motion == PhysicsMotion::Dynamic) {
        btVector3 inertia(0, 0, 0);
        // An empty compound has no volume to turn about; it keeps an infinite inertia.
        auto* compound = dynamic_cast<btCompoundShape*>(_shape);
        if (!compound || compound->getNumChildShapes() > 0) {
            _shape->calculateLocalInertia(mass, inertia);
        }
        _bt->setMassProps(mass, inertia);
    } else {
        _bt->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (motion == PhysicsMotion::Kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        }
    }
    if (isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    _bt->setCollisionFlags(flags);
    _bt->updateInertiaTensor();
    if (motion == PhysicsMotion::Kinematic) {
        // Bullet only moves kinematic objects that never fall asleep.
        _bt->forceActivationState(DISABLE_DEACTIVATION);
    }
}

bool PhysicsObject::CanMeet(const PhysicsObject& a, const PhysicsObject& b) {
    if (a._colliders.empty() || b._colliders.empty() || (a._body && a._body == b._body)) {
        return false;
    }
    if (a._motion == PhysicsMotion::Dynamic || b._motion == PhysicsMotion::Dynamic) {
        return true;
    }
    const bool eitherCanMove =
        a._motion == PhysicsMotion::Kinematic || b._motion == PhysicsMotion::Kinematic;
    // A kinematic trigger and a static solid meet; a static trigger and a static solid do not, nor
    // do a kinematic and a static solid.
    return eitherCanMove && (a._isTrigger || b._isTrigger);
}

void PhysicsObject::SetBulletPose(const Vec3& position, const Quat& rotation, bool resetMotion) {
    // The offset turns with the node: offset (1, 0, 0) on a node at (5, 0, 0) turned 180 degrees
    // about Y puts the shape at (4, 0, 0).
    btTransform pose = ToBt(position + rotation * _offset, rotation);
    _bt->setWorldTransform(pose);
    if (resetMotion) {
        // Bullet derives a kinematic velocity from the gap between this transform and the world
        // transform; making them equal leaves no gap.
        _bt->setInterpolationWorldTransform(pose);
    }
}

void PhysicsObject::PlaceAtNode() {
    _syncedPosition = _node->transform().position();
    _syncedRotation = _node->transform().rotation();
    SetBulletPose(_syncedPosition, _syncedRotation, true);
}

bool PhysicsObject::NodeMoved(Vec3& position, Quat& rotation) const {
    position = _node->transform().position();
    rotation = _node->transform().rotation();
    // The comparison is exact, which works because the synced pose is read from the node itself
    // and not from Bullet.
    return !(position == _syncedPosition && rotation == _syncedRotation);
}

bool PhysicsObject::PullFromNode(btDiscreteDynamicsWorld& dynamics) {
    // Taken before the early return, so objects whose node stayed still also have a fresh value
    // for VelocityDuringStep.
    _velocityBeforeStep = FromBt(_bt->getLinearVelocity());
    Vec3 position;
    Quat rotation;
    if (!NodeMoved(position, rotation)) {
        return false;
    }
    _syncedPosition = position;
    _syncedRotation = rotation;
    // A kinematic object keeps its last pose as the start of the move, which is what Bullet
    // turns into its velocity for this step.
    SetBulletPose(position, rotation, _motion != PhysicsMotion::Kinematic);
    if (_motion == PhysicsMotion::Dynamic) {
        _bt->activate(true);
    } else if (_motion == PhysicsMotion::Static) {
        // The world does not refresh the bounds of inactive objects by itself, so a teleported
        // static object would otherwise be found at its old place.
        dynamics.updateSingleAabb(_bt.get());
    }
    return true;
}

void PhysicsObject::SetResting(bool resting) {
    const bool wasResting = _bt->getActivationState() == ISLAND_SLEEPING;
    if (resting == wasResting) {
        return;
    }
    if (resting) {
        // Without this the velocity of the last move would linger and keep acting on whatever
        // touches the resting object.
        _bt->setLinearVelocity(btVector3(0, 0, 0));
        _bt->setAngularVelocity(btVector3(0, 0, 0));
        _bt->setInterpolationWorldTransform(_bt->getWorldTransform());
        _bt->forceActivationState(ISLAND_SLEEPING);
    } else {
        _bt->forceActivationState(DISABLE_DEACTIVATION);
    }
}

void PhysicsObject::PushToNode() {
    if (!_bt->isActive()) {
        return;
    }
    // The origin is written back without taking _offset off, so a dynamic object needs a zero
    // offset.
    const btTransform& pose = _bt->getWorldTransform();
    Transform& transform = _node->transform();
    transform.setPosition(FromBt(pose.getOrigin()));
    transform.setRotation(FromBt(pose.getRotation()));
}

void PhysicsObject::RememberNodePose() {
    _syncedPosition = _node->transform().position();
    _syncedRotation = _node->transform().rotation();
}

Vec3 PhysicsObject::VelocityDuringStep() const {
    switch (_motion) {
        case PhysicsMotion::Dynamic:
            // The solver has already changed the current velocity by the time contacts are read.
            // The stored one still shows the speed of the impact, not of the rebound.
            return _velocityBeforeStep;
        case PhysicsMotion::Kinematic:
            return FromBt(_bt->getLinearVelocity());
        case PhysicsMotion::Static:
            break;
    }
    return Vec3::Zero();
}

}  // namespace engine
