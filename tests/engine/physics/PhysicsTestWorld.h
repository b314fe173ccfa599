/*
 * Provides the fixture and helpers with which the physics tests build and run small scenes. The
 * fixture owns a World with a PhysicsWorld in it; its helpers add nodes and components and return
 * references, so a test can change them between steps. Step() then advances the world, and
 * recorders gather what their nodes were told. GoogleTest makes a new fixture object for each
 * test, so nodes never carry over.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace physics_test {

// Seconds per step: 50 steps make one second.
constexpr float kStep = 0.02f;

// Writes down every contact message its node receives.
class ContactRecorder : public engine::Behaviour {
public:
    // Colliders are kept as plain pointers for comparison and must not be followed once the
    // collider is destroyed.
    std::vector<engine::Collider*> triggers;
    std::vector<engine::Collision> collisions;

protected:
    // Only begins are overridden. Stays and ends leave no trace, so a list's size is the number of
    // contacts begun.
    void OnTriggerBegin(engine::Collider& other) override { triggers.push_back(&other); }
    void OnCollisionBegin(const engine::Collision& collision) override {
        collisions.push_back(collision);
    }
};

// A headless World with physics whose frames are exactly one fixed step long.
class PhysicsTestWorld : public ::testing::Test {
protected:
    engine::World world;
    // Must stay below world: members are initialised in the order they are declared, and this one
    // calls into it.
    engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>();

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            world.Frame(kStep);
        }
    }

    engine::Scenode& Node(const std::string& name, const engine::Vec3& position,
                          engine::Scenode* parent = nullptr) {
        engine::Scenode& node = world.CreateNode(name, parent);
        node.transform().setPosition(position);
        return node;
    }

    engine::BoxCollider& Box(engine::Scenode& node, const engine::Vec3& size,
                             bool trigger = false) {
        auto& box = node.AddComponent<engine::BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(trigger);
        return box;
    }

    engine::SphereCollider& Sphere(engine::Scenode& node, float radius, bool trigger = false) {
        auto& sphere = node.AddComponent<engine::SphereCollider>();
        sphere.setRadius(radius);
        sphere.setIsTrigger(trigger);
        return sphere;
    }

    // The defaults give a dynamic body that falls. The flags are set after the component is on the
    // node, so the body is configured before the next step but not at creation.
    engine::RigidBody& Body(engine::Scenode& node, bool kinematic = false, bool gravity = true) {
        auto& body = node.AddComponent<engine::RigidBody>();
        body.setIsKinematic(kinematic);
        body.setUseGravity(gravity);
        return body;
    }

    ContactRecorder& Recorder(engine::Scenode& node) {
        return node.AddComponent<ContactRecorder>();
    }

    // A static slab whose top face is at y = 0.
    engine::BoxCollider& Floor(const std::string& name = "floor") {
        // The slab is 1 high, so its centre lies at -0.5. It reaches 10 from the origin along x
        // and z and gets no body, which keeps it in place.
        engine::Scenode& floor = Node(name, {0, -0.5f, 0});
        return Box(floor, {20, 1, 20});
    }
};

}  // namespace physics_test
