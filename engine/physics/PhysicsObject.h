#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;
class RigidBody;
class Scenode;

// How the physics treats an object between and during steps.
enum class PhysicsMotion {
    Static,     // never moved by the simulation; teleported when its node moves
    Kinematic,  // follows its node every step and pushes what it meets
    Dynamic,    // moved by the simulation; its pose is written back to its node
};

// One Bullet object in the simulation and the scene objects it stands for: either a rigid body
// carrying the solid colliders of its node, or a collider on its own (static, or following the
// body it belongs to). Bullet's user pointer leads back here from contacts and broadphase pairs.
class PhysicsObject {
public:
    explicit PhysicsObject(btCollisionShape& shape);
    ~PhysicsObject();
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;

    btRigidBody& bt() const { return *_bt; }
    Scenode& node() const { return *_node; }
    void setNode(Scenode& node) { _node = &node; }
    PhysicsMotion motion() const { return _motion; }
    bool inWorld() const { return _world != nullptr; }

    // The body this object moves with (its own body, or the one a follower rides on); null for
    // a static collider. Objects of one body never touch each other.
    RigidBody* body() const { return _body; }
    void setBody(RigidBody* body) { _body = body; }

    // Where the shape sits in the node's frame, already scaled.
    void setOffset(const Vec3& offset) { _offset = offset; }

    // The colliders whose shapes this object carries, in the order of its compound children.
    std::vector<Collider*>& colliders() { return _colliders; }
    // The collider a contact on the given child belongs to (the first one when the index does
    // not name a child, as for a single shape); null when the object carries none.
    Collider* ColliderAt(int childIndex) const;

    // Replaces the shape; only while out of the simulation.
    void setShape(btCollisionShape& shape);
    // Sets Bullet's flags, mass and inertia for the motion; only while out of the simulation.
    void Configure(PhysicsMotion motion, float mass, bool isTrigger);

    int layer() const { return _layer; }
    // True when a contact between the two could push something or report anything (the layer
    // matrix aside): one of them is moved by the simulation, or one is a trigger and one can
    // move. Two kinematic or static solids pass through each other without a word.
    static bool CanMeet(const PhysicsObject& a, const PhysicsObject& b);

    // Puts the Bullet object where its node is, with no velocity coming from the jump.
    void PlaceAtNode();
    // Before a step: a node moved since the last sync teleports a static or dynamic object;
    // a kinematic one is sent there and Bullet derives its velocity from the move. True when
    // the node had moved.
    bool PullFromNode(btDiscreteDynamicsWorld& dynamics);
    // A kinematic object that stays where it was keeps the contacts of the last step: it rests
    // (no velocity, no contact tests of its own) until it moves or the scene around it changes.
    void SetResting(bool resting);
    // After a step: writes a dynamic object's pose to its node.
    void PushToNode();
    // Takes the node's pose as read back after a write as the synced one.
    void RememberNodePose();
    // The linear velocity the object had while the step ran.
    Vec3 VelocityDuringStep() const;

private:
    friend class PhysicsWorld;

    bool NodeMoved(Vec3& position, Quat& rotation) const;
    void SetBulletPose(const Vec3& position, const Quat& rotation, bool resetMotion);

    std::unique_ptr<btRigidBody> _bt;
    btCollisionShape* _shape;
    Scenode* _node = nullptr;
    RigidBody* _body = nullptr;
    std::vector<Collider*> _colliders;
    PhysicsMotion _motion = PhysicsMotion::Static;
    bool _isTrigger = false;
    bool _movedThisStep = false;
    Vec3 _offset;
    Vec3 _syncedPosition;
    Quat _syncedRotation;
    Vec3 _velocityBeforeStep;
    int _layer = 0;
    PhysicsWorld* _world = nullptr;
    std::size_t _slot = 0;
};

}  // namespace engine
