#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/scene/WorldSystem.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class BroadphaseFilter;
class Collider;
class PhysicsObject;
class World;

// The rigid-body simulation of a World, over Bullet. Added by the composition before anything
// physical is built (world.AddSystem<PhysicsWorld>()). Every fixed step it:
// 1. re-reads the layers of every object (a node moved to another layer meets others by it);
// 2. brings the simulation up to the transforms (teleports moved nodes, drives kinematics);
// 3. steps Bullet once by the fixed step;
// 4. writes the poses of dynamic bodies back to their nodes;
// 5. sends trigger and collision messages to the behaviours of both colliders' nodes and of
//    their bodies' nodes where those differ: begin once per pair until the pair separates,
//    stay in every later step it touches, end in the first step it does not.
// A pair reports a trigger when either collider is a trigger and either can move (a body,
// kinematic or not); it collides, and reports a collision, when either is a dynamic body. Two
// kinematic or static solids pass through each other without a word. A kinematic object that
// has not moved rests, keeping its contacts, until it moves or something is added, teleported
// or moved to another layer.
class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const { return _gravity; }
    void setGravity(const Vec3& gravity);

    // Whether objects on the two layers (indexes from world.layers().NameToLayer) collide and
    // report triggers; every pair does until told otherwise. An index that is not a layer is
    // refused with an error line.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    void OnPhysicsStep(World& world, float fixedDeltaTime) override;

    std::size_t objectCount() const { return _objects.size(); }
    // Pairs of colliders touching after the last step.
    std::size_t touchingPairCount() const { return _contacts.touchingCount(); }
    btDiscreteDynamicsWorld& bulletWorld() const { return *_dynamics; }

    // For RigidBody and Collider: objects entering and leaving the simulation.
    void Add(PhysicsObject& object);
    void Remove(PhysicsObject& object);
    void ForgetContacts(const Collider& collider);

private:
    void RefreshLayers();
    void PullFromNodes();
    void CollectContacts();
    void DispatchContacts(World& world);
    void SendTrigger(World& world, std::size_t index, bool toA);
    void SendCollision(World& world, std::size_t index, bool toA);

    Vec3 _gravity{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix _matrix;
    bool _matrixChanged = false;
    // Something was added, moved to another layer or teleported while static: resting
    // kinematic objects must look at their surroundings again.
    bool _sceneChanged = false;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<BroadphaseFilter> _filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::vector<PhysicsObject*> _objects;
    ContactTracker _contacts;
};

}  // namespace engine
