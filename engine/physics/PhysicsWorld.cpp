/*
 * Runs the Bullet simulation for the scene and turns its contacts into messages. OnPhysicsStep
 * drives a fixed sequence: layers and node poses go in, Bullet steps once, dynamic poses come out,
 * and contacts are collected and then dispatched. _matrixChanged and _sceneChanged carry news from
 * setters and Add into the next step, where RefreshLayers and PullFromNodes use them up. Objects
 * are borrowed: their owners add and remove them, and each one stores its own slot in _objects.
 */
#include "engine/physics/PhysicsWorld.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BroadphaseFilter.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {
// The pointer is set by the PhysicsObject constructor. It is null for a Bullet object put into the
// world by other means, which CollectContacts skips.
PhysicsObject* OwnerOf(const btCollisionObject* object) {
    return static_cast<PhysicsObject*>(object->getUserPointer());
}

// Smaller distance means deeper, and negative means overlap: 0.01, -0.03, -0.02 gives index 1. The
// manifold must hold at least one contact, since index 0 is the starting answer.
int DeepestPoint(const btPersistentManifold& manifold) {
    int deepest = 0;
    for (int i = 1; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <
            manifold.getContactPoint(deepest).getDistance()) {
            deepest = i;
        }
    }
    return deepest;
}
}  // namespace

// The dynamics world keeps pointers to the dispatcher, broadphase, solver and configuration. It is
// declared after them in the class, so it is built last and destroyed before them.
PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _filter(std::make_unique<BroadphaseFilter>(_matrix)),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                          _solver.get(), _configuration.get())) {
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _dynamics->setGravity(ToBt(_gravity));
    // Static objects only move when teleported, which updates their bounds there and then.
    _dynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Objects outliving the world (a component kept elsewhere) must not call back into it.
    for (PhysicsObject* object : _objects) {
        _dynamics->removeRigidBody(&object->bt());
        object->_world = nullptr;
    }
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
    _gravity = gravity;
    // Bullet hands the value on to active bodies in the world that do not carry
    // BT_DISABLE_WORLD_GRAVITY; RigidBody::ApplyGravity reads the copy in _gravity.
    _dynamics->setGravity(ToBt(gravity));
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!_matrix.Set(layerA, layerB, collide)) {
        Log::Error("PhysicsWorld: no such layer pair " + std::to_string(layerA) + ", " +
                   std::to_string(layerB));
        return;
    }
    // Existing pairs are not touched here. The next RefreshLayers re-creates the proxies of all
    // objects, so several changes between steps cost one refresh.
    _matrixChanged = true;
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    return _matrix.Collides(layerA, layerB);
}

// The object must have its node set and must not be in a world yet. Layer and pose are filled in
// before addRigidBody, because Bullet creates the broadphase proxy there, from the bounds at the
// current pose.
void PhysicsWorld::Add(PhysicsObject& object) {
    object._world = this;
    object._slot = _objects.size();
    object._layer = object.node().layer();
    _objects.push_back(&object);
    object.PlaceAtNode();
    _sceneChanged = true;
    _dynamics->addRigidBody(&object.bt());
}

void PhysicsWorld::Remove(PhysicsObject& object) {
    if (object._world != this) {
        return;
    }
    _dynamics->removeRigidBody(&object.bt());
    // The last object fills the gap, so removal needs no search or shifting: taking slot 1 out of
    // five moves the object in slot 4 to slot 1. The order of _objects is therefore not stable.
    // Removing the last object just assigns it to itself.
    PhysicsObject* last = _objects.back();
    _objects[object._slot] = last;
    last->_slot = object._slot;
    _objects.pop_back();
    object._world = nullptr;
}

void PhysicsWorld::ForgetContacts(const Collider& collider) {
    _contacts.Forget(collider);
}

void PhysicsWorld::OnPhysicsStep(World& world, float fixedDeltaTime) {
    // Must precede PullFromNodes, which reads and then clears the _sceneChanged flag that a layer
    // change sets.
    RefreshLayers();
    PullFromNodes();
    // Zero substeps switches off Bullet's own time accumulator, so it advances exactly once by the
    // given time.
    _dynamics->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    for (PhysicsObject* object : _objects) {
        if (object->motion() == PhysicsMotion::Dynamic) {
            object->PushToNode();
        }
    }
    // Read back only after every write: a body under another body moves with it.
    for (PhysicsObject* object : _objects) {
        if (object->motion() == PhysicsMotion::Dynamic) {
            object->RememberNodePose();
        }
    }
    CollectContacts();
    DispatchContacts(world);
}

void PhysicsWorld::PullFromNodes() {
    for (PhysicsObject* object : _objects) {
        object->_movedThisStep = object->PullFromNode(*_dynamics);
        _sceneChanged |= object->_movedThisStep && object->motion() == PhysicsMotion::Static;
    }
    // A second pass, because the first must finish before _sceneChanged is final: a static object
    // teleported in slot 3 has to wake an unmoved kinematic one in slot 0.
    for (PhysicsObject* object : _objects) {
        if (object->motion() == PhysicsMotion::Kinematic) {
            object->SetResting(!object->_movedThisStep && !_sceneChanged);
        }
    }
    _sceneChanged = false;
}

void PhysicsWorld::RefreshLayers() {
    for (PhysicsObject* object : _objects) {
        const int layer = object->node().layer();
        // A changed matrix can affect any pair, so it refreshes objects whose own layer stayed the
        // same too.
        if (layer != object->_layer || _matrixChanged) {
            object->_layer = layer;
            // A new broadphase proxy drops the pairs the old layer allowed and finds the ones
            // the new layer allows.
            _dynamics->refreshBroadphaseProxy(&object->bt());
            _sceneChanged = true;
        }
    }
    _matrixChanged = false;
}

void PhysicsWorld::CollectContacts() {
    _contacts.BeginStep();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while two bounding boxes overlap, even when the shapes inside do
        // not touch.
        if (manifold.getNumContacts() == 0) {
            continue;
        }
        PhysicsObject* a = OwnerOf(manifold.getBody0());
        PhysicsObject* b = OwnerOf(manifold.getBody1());
        if (!a || !b) {
            continue;
        }
        // One point stands for the whole manifold, and its child indexes pick the colliders on
        // both sides.
        const btManifoldPoint& point = manifold.getContactPoint(DeepestPoint(manifold));
        ContactTracker::Contact contact;
        contact.a = a->ColliderAt(point.m_index0);
        contact.b = b->ColliderAt(point.m_index1);
        if (!contact.a || !contact.b) {
            continue;
        }
        contact.trigger = contact.a->isTrigger() || contact.b->isTrigger();
        contact.distance = point.getDistance();
        // The midpoint of the two surface points: heights 0.02 and -0.02 give 0.
        contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        contact.normalOnB = FromBt(point.m_normalWorldOnB);
        contact.velocityA = a->VelocityDuringStep();
        contact.velocityB = b->VelocityDuringStep();
        _contacts.See(contact);
    }
    _contacts.EndStep();
}

void PhysicsWorld::DispatchContacts(World& world) {
    // Behaviours may disable or destroy colliders while this runs: a forgotten pair reads null
    // and is skipped from then on.
    for (std::size_t i = 0; i < _contacts.eventCount(); ++i) {
        // Read once before sending, so both directions take the same route even if the first
        // message makes the pair forgotten.
        const bool trigger = _contacts.event(i).contact.trigger;
        for (bool toA : {true, false}) {
            if (trigger) {
                SendTrigger(world, i, toA);
            } else {
                SendCollision(world, i, toA);
            }
        }
    }
}

void PhysicsWorld::SendTrigger(World& world, std::size_t index, bool toA) {
    const ContactTracker::Event& event = _contacts.event(index);
    if (!event.contact.a) {
        return;
    }
    Collider& self = toA ? *event.contact.a : *event.contact.b;
    Collider& other = toA ? *event.contact.b : *event.contact.a;
    Scenode& node = self.node();
    RigidBody* body = self.attachedRigidbody();
    world.DispatchTrigger(node, other, event.phase);
    // The event is looked up again because a behaviour handling the first message may have made
    // the pair forgotten. A body on the collider's own node gets no second message.
    if (body && &body->node() != &node && _contacts.event(index).contact.a) {
        world.DispatchTrigger(body->node(), other, event.phase);
    }
}

void PhysicsWorld::SendCollision(World& world, std::size_t index, bool toA) {
    const ContactTracker::Event& event = _contacts.event(index);
    if (!event.contact.a) {
        return;
    }
    const ContactTracker::Contact& contact = event.contact;
    Collider& self = toA ? *contact.a : *contact.b;
    Collider& other = toA ? *contact.b : *contact.a;
    Collision collision;
    collision.collider = &other;
    collision.rigidBody = other.attachedRigidbody();
    collision.point = contact.point;
    // Bullet's normal points from B towards A. Flipping it for B makes the normal point from the
    // other collider towards the receiver on both sides.
    collision.normal = toA ? contact.normalOnB : -contact.normalOnB;
    // Receiver minus other: if A falls at (0, -5, 0) onto a static B, A is told (0, -5, 0) and B
    // (0, 5, 0).
    collision.relativeVelocity =
        toA ? contact.velocityA - contact.velocityB : contact.velocityB - contact.velocityA;
    Scenode& node = self.node();
    RigidBody* body = self.attachedRigidbody();
    world.DispatchCollision(node, collision, event.phase);
    if (body && &body->node() != &node && _contacts.event(index).contact.a) {
        world.DispatchCollision(body->node(), collision, event.phase);
    }
}

}  // namespace engine
