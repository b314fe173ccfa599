/*
 * Moves a collider in and out of the physics world. Attach builds the shape and either hands it to
 * a body on the same node or wraps it in a PhysicsObject of its own; Detach undoes whichever was
 * done. _live says whether the component is enabled and _attached whether it really takes part, so
 * both calls can be repeated without effect.
 */
#include "engine/physics/Collider.h"

#include <atomic>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Shared by every world, though only the order within one world counts: a world runs on one
// thread, and the numbers one thread draws keep rising.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

Vec3 Abs(const Vec3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

Collider::Collider() : _serial(NextSerial()) {}

Bounds Collider::bounds() const {
    return transform().TransformBounds(LocalBounds());
}

Collider::~Collider() {
    Detach();
}

void Collider::setIsTrigger(bool isTrigger) {
    if (_isTrigger != isTrigger) {
        _isTrigger = isTrigger;
        Rebuild();
    }
}

void Collider::setCenter(const Vec3& center) {
    if (!(_center == center)) {
        _center = center;
        Rebuild();
    }
}

void Collider::OnEnable() {
    _live = true;
    Attach();
}

void Collider::OnDisable() {
    _live = false;
    Detach();
}

// On a disabled collider neither call does anything; the new settings are picked up at the next
// OnEnable.
void Collider::Rebuild() {
    Detach();
    Attach();
}

// The search starts at the collider's own node and takes the nearest attached body; one that is
// not attached is passed over.
RigidBody* Collider::FindBody() const {
    for (Scenode* n = &node(); n; n = n->parent()) {
        RigidBody* body = n->GetComponent<RigidBody>();
        if (body && body->isAttached()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::Attach() {
    if (_attached || !_live) {
        return;
    }
    PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
    if (!physics) {
        return;
    }
    const Vec3 scale = transform().lossyScale();
    _shape = CreateShape(Abs(scale));
    // With no shape _attached stays false, so a later Detach has nothing to undo.
    if (!_shape) {
        return;
    }
    _physics = physics;
    _attached = true;
    // The centre keeps the sign of the scale while the shape gets its absolute value: at x scale
    // -2 a centre x of 1 lands at -2, and the shape is doubled.
    _scaledCenter = Vec3::Scale(_center, scale);
    _attachedBody = FindBody();
    // The body is remembered even when this test fails, so a trigger or a collider on a descendant
    // node still reports it.
    if (_attachedBody && &_attachedBody->node() == &node() && !_isTrigger && CanJoinBody()) {
        _attachedBody->AddCollider(*this);
        return;
    }
    _object = std::make_unique<PhysicsObject>(*_shape);
    _object->setNode(node());
    _object->setBody(_attachedBody);
    _object->setOffset(_scaledCenter);
    _object->colliders().push_back(this);
    _object->Configure(_attachedBody ? PhysicsMotion::Kinematic : PhysicsMotion::Static, 0.0f,
                       _isTrigger);
    _physics->Add(*_object);
}

void Collider::Detach() {
    if (!_attached) {
        return;
    }
    // A collider with its own object may have a body as well, so the object is tested first; that
    // body never took the collider in.
    if (_object) {
        _object.reset();  // leaves the simulation as it goes
    } else if (_attachedBody) {
        _attachedBody->RemoveCollider(*this);
    }
    // Needs _physics, so it comes before the pointer is cleared. The shape is freed only after the
    // object or body has let go of it.
    _physics->ForgetContacts(*this);
    _shape.reset();
    _attachedBody = nullptr;
    _physics = nullptr;
    _attached = false;
}

}  // namespace engine
