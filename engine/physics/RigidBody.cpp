/*
 * Exposes one Bullet body as a scene component and gathers the colliders that ride on it. Settings
 * are kept in members and copied to Bullet by ApplyMotion, ApplyFactors and ApplyGravity, so they
 * survive the body leaving and re-entering the simulation. Changes to mass, motion or shape go
 * through Reinsert, which takes the body out first; lighter ones are written directly and wake the
 * body where needed. _physics is set between OnEnable and OnDisable, and gravity depends on it.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {
// Bullet treats zero mass as static, so setMass lifts zero and negative values to this.
constexpr float kMinimumMass = 1e-7f;

// Gives 1 for a free axis and 0 for a frozen one: freezing only Y yields (1, 0, 1), which Bullet
// multiplies into forces and impulses.
btVector3 FreeAxes(RigidBodyConstraints constraints, RigidBodyConstraints x, RigidBodyConstraints y,
                   RigidBodyConstraints z) {
    return {HasConstraint(constraints, x) ? 0.0f : 1.0f,
            HasConstraint(constraints, y) ? 0.0f : 1.0f,
            HasConstraint(constraints, z) ? 0.0f : 1.0f};
}
}  // namespace

RigidBody::RigidBody()
    : _shape(std::make_unique<btCompoundShape>()),
      _object(std::make_unique<PhysicsObject>(*_shape)) {
    _object->setBody(this);
    ApplyMotion();
}

RigidBody::~RigidBody() = default;

void RigidBody::setMass(float mass) {
    _mass = std::max(mass, kMinimumMass);
    // The empty change is enough, since Reinsert calls ApplyMotion, which passes the new mass on
    // and recomputes the inertia.
    Reinsert([] {});
}

void RigidBody::setIsKinematic(bool isKinematic) {
    if (_isKinematic != isKinematic) {
        _isKinematic = isKinematic;
        Reinsert([] {});
    }
}

void RigidBody::setUseGravity(bool useGravity) {
    _useGravity = useGravity;
    ApplyGravity();
    // A sleeping body would otherwise hang where it is until something touched it.
    _object->bt().activate(true);
}

void RigidBody::setConstraints(RigidBodyConstraints constraints) {
    _constraints = constraints;
    ApplyFactors();
    _object->bt().activate(true);
}

void RigidBody::setDrag(float drag) {
    _drag = drag;
    _object->bt().setDamping(_drag, _angularDrag);
}

void RigidBody::setAngularDrag(float angularDrag) {
    _angularDrag = angularDrag;
    _object->bt().setDamping(_drag, _angularDrag);
}

Vec3 RigidBody::velocity() const {
    return FromBt(_object->bt().getLinearVelocity());
}

void RigidBody::setVelocity(const Vec3& velocity) {
    btRigidBody& bt = _object->bt();
    // The factor drops frozen axes, which Bullet's setter does not do: with Y frozen, (3, 4, 0)
    // becomes (3, 0, 0).
    bt.setLinearVelocity(ToBt(velocity) * bt.getLinearFactor());
    bt.activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    return FromBt(_object->bt().getAngularVelocity());
}

void RigidBody::setAngularVelocity(const Vec3& angularVelocity) {
    btRigidBody& bt = _object->bt();
    bt.setAngularVelocity(ToBt(angularVelocity) * bt.getAngularFactor());
    bt.activate(true);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (_isKinematic) {
        return;
    }
    btRigidBody& bt = _object->bt();
    const btVector3 f = ToBt(force);
    // With mass 2, a vector of length 10 and a step of 0.02 s, Force adds 0.1 to the speed and
    // Acceleration 0.2, both during the step. Impulse adds 5 and VelocityChange 10, both at once.
    switch (mode) {
        case ForceMode::Force:
            bt.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it.
            bt.applyCentralForce(f * _mass);
            break;
        case ForceMode::Impulse:
            bt.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            bt.setLinearVelocity(bt.getLinearVelocity() + f * bt.getLinearFactor());
            break;
    }
    bt.activate(true);
}

bool RigidBody::IsSleeping() const {
    return _object->bt().getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::OnEnable() {
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics) {
        return;
    }
    // Colliders below that took part without this body (as static ones, or riding a body
    // further up) now move with it.
    std::vector<Collider*> colliders;
    node().GetComponentsInChildren(colliders);
    for (Collider* collider : colliders) {
        // Detached before this body enters, so that each collider leaves its present owner first;
        // they attach again once the body is in and _attached is set.
        collider->Detach();
    }
    _physics = physics;
    _object->setNode(node());
    // Repeated here because _physics is now set, which lets ApplyGravity use the world's gravity.
    ApplyMotion();
    _physics->Add(*_object);
    _attached = true;
    for (Collider* collider : colliders) {
        collider->Attach();
    }
}

void RigidBody::OnDisable() {
    if (!_attached) {
        return;
    }
    _physics->Remove(*_object);
    _attached = false;
    ReattachRiders();
    _physics = nullptr;
    // With _physics now null this switches gravity off until the next OnEnable.
    ApplyGravity();
}

void RigidBody::ReattachRiders() {
    std::vector<Collider*> riders;
    node().GetComponentsInChildren(riders, true);
    // Colliders that belong to another body further down are left alone. The list is fixed before
    // the first Detach, which could change the answer to this test.
    std::erase_if(riders, [this](Collider* c) { return c->attachedRigidbody() != this; });
    for (Collider* rider : riders) {
        rider->Detach();
    }
    for (Collider* rider : riders) {
        rider->Attach();
    }
}

void RigidBody::AddCollider(Collider& collider) {
    Reinsert([&] {
        _object->colliders().push_back(&collider);
        RebuildShape();
    });
}

void RigidBody::RemoveCollider(Collider& collider) {
    Reinsert([&] {
        std::erase(_object->colliders(), &collider);
        RebuildShape();
    });
}

template <class Change>
void RigidBody::Reinsert(Change&& change) {
    const bool wasIn = _object->inWorld();
    if (wasIn) {
        _physics->Remove(*_object);
    }
    change();
    ApplyMotion();
    if (wasIn) {
        _physics->Add(*_object);
    }
}

void RigidBody::RebuildShape() {
    const std::vector<Collider*>& colliders = _object->colliders();
    if (colliders.size() == 1 && colliders.front()->scaledCenter() == Vec3::Zero()) {
        // One centred shape needs no compound around it, which keeps contacts cheap.
        _object->setShape(colliders.front()->shape());
        return;
    }
    auto shape = std::make_unique<btCompoundShape>();
    // Children are added in the order of colliders(), because ColliderAt uses a contact's child
    // index to look up that list. With no colliders the compound stays empty.
    for (Collider* collider : _object->colliders()) {
        btTransform local;
        local.setIdentity();
        local.setOrigin(ToBt(collider->scaledCenter()));
        shape->addChildShape(local, &collider->shape());
    }
    // The object is pointed at the new compound before the assignment below destroys the old one.
    _object->setShape(*shape);
    _shape = std::move(shape);
}

void RigidBody::ApplyMotion() {
    _object->Configure(_isKinematic ? PhysicsMotion::Kinematic : PhysicsMotion::Dynamic, _mass,
                       false);
    ApplyFactors();
    _object->bt().setDamping(_drag, _angularDrag);
    // Comes after Configure, because Bullet turns gravity into a force using the mass it holds at
    // that moment.
    ApplyGravity();
}

void RigidBody::ApplyFactors() {
    using C = RigidBodyConstraints;
    btRigidBody& bt = _object->bt();
    bt.setLinearFactor(
        FreeAxes(_constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    bt.setAngularFactor(
        FreeAxes(_constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    // The factors limit what forces add, not the speed a body already has; without this it would
    // keep drifting along a newly frozen axis.
    bt.setLinearVelocity(bt.getLinearVelocity() * bt.getLinearFactor());
    bt.setAngularVelocity(bt.getAngularVelocity() * bt.getAngularFactor());
}

void RigidBody::ApplyGravity() {
    btRigidBody& bt = _object->bt();
    const bool pulled = _useGravity && _physics;
    const int flags = bt.getFlags();
    // The flag stops Bullet from overwriting this body's gravity when it is added or when the
    // world's gravity changes.
    bt.setFlags(pulled ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    bt.setGravity(pulled ? ToBt(_physics->gravity()) : btVector3(0, 0, 0));
}

}  // namespace engine
