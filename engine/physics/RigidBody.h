#pragma once

#include <memory>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

class btCompoundShape;

namespace engine {

class Collider;
class PhysicsObject;
class PhysicsWorld;

// How AddForce changes a body's motion.
enum class ForceMode {
    Force,           // newtons acting over one physics step: dv = F / m * dt
    Acceleration,    // like Force, whatever the mass: dv = a * dt
    Impulse,         // at once: dv = J / m
    VelocityChange,  // at once: dv as given
};

// Axes that the simulation may not move or turn a body along, in world space.
enum class RigidBodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// True when every axis of `flags` is frozen in `constraints`.
constexpr bool HasConstraint(RigidBodyConstraints constraints, RigidBodyConstraints flags) {
    return (constraints & flags) == flags;
}

// Gives its Scenode mass and motion. Its shape is made of the solid colliders on the same node
// (see Collider for the others). A dynamic body is moved by the simulation and writes its pose
// to its node after every step; a kinematic one follows its node and pushes dynamic bodies
// aside. Between steps the transform is the truth: a node (or ancestor) moved by game code
// teleports its body before the next step, keeping its velocity.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float mass() const { return _mass; }
    // Kept above a tiny positive value: a massless dynamic body is not a thing.
    void setMass(float mass);
    bool isKinematic() const { return _isKinematic; }
    void setIsKinematic(bool isKinematic);
    bool useGravity() const { return _useGravity; }
    void setUseGravity(bool useGravity);
    RigidBodyConstraints constraints() const { return _constraints; }
    void setConstraints(RigidBodyConstraints constraints);
    // Share of the velocity lost per second, 0 to 1 (Bullet's damping); 0 by default.
    float drag() const { return _drag; }
    void setDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void setAngularDrag(float angularDrag);

    // World-space velocity; frozen axes read and stay 0.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& angularVelocity);

    // Ignored by a kinematic body. A Force or Acceleration acts in the next physics step.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    bool isAttached() const { return _attached; }
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Runs a change that Bullet only takes from objects out of the simulation.
    template <class Change>
    void Reinsert(Change&& change);
    void RebuildShape();
    void ApplyMotion();
    void ApplyFactors();
    void ApplyGravity();
    void ReattachRiders();

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    RigidBodyConstraints _constraints = RigidBodyConstraints::None;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _attached = false;
    PhysicsWorld* _physics = nullptr;
    std::unique_ptr<btCompoundShape> _shape;
    std::unique_ptr<PhysicsObject> _object;
};

}  // namespace engine
