#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsObject;
class PhysicsWorld;
class RigidBody;

// A shape on a Scenode that the physics world collides and reports. While enabled on an active
// node of a World that has a PhysicsWorld it takes part in every step; a disabled collider
// reports nothing and collides with nothing.
//
// Which Bullet object carries it:
// - a solid collider on the same node as a RigidBody is part of that body's shape;
// - a trigger on a body's node, a collider on a descendant of a body's node and a mesh
//   collider under a body are kinematic objects that follow their own node as it moves with
//   the body's: they report contacts (to their own node and to the body's) and push what they
//   meet, but add nothing to the body's own dynamics (a dynamic body's riders trail it by one
//   step);
// - a collider with no body on its node or above is static.
// Shape sizes take the node's world scale (lossyScale) when the collider starts taking part;
// a later change of scale, or re-parenting under another body, takes effect once the collider
// is disabled and enabled again.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void setIsTrigger(bool isTrigger);
    // Offset of the shape's centre in the node's local space.
    const Vec3& center() const { return _center; }
    void setCenter(const Vec3& center);

    // The body this collider moves with while it takes part; null when static or idle.
    RigidBody* attachedRigidbody() const { return _attachedBody; }
    // True while the collider is in a physics world.
    bool isAttached() const { return _attached; }
    // The world-space box around the shape, from its node's current pose.
    Bounds bounds() const;
    // The box around the shape in its node's own space.
    virtual Bounds LocalBounds() const = 0;
    // Orders contact reports the same way in every run.
    std::uint64_t serial() const { return _serial; }

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;

    // The shape for the given (absolute) world scale; null when there is nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) = 0;
    // Only convex shapes can be part of a body's dynamics.
    virtual bool CanJoinBody() const { return true; }
    // Subclasses call this after a change of shape settings.
    void Rebuild();

private:
    friend class RigidBody;

    void Attach();
    void Detach();
    RigidBody* FindBody() const;
    btCollisionShape& shape() const { return *_shape; }
    const Vec3& scaledCenter() const { return _scaledCenter; }

    bool _live = false;  // between OnEnable and OnDisable
    bool _isTrigger = false;
    Vec3 _center;
    Vec3 _scaledCenter;
    bool _attached = false;
    std::uint64_t _serial;
    RigidBody* _attachedBody = nullptr;
    PhysicsWorld* _physics = nullptr;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<PhysicsObject> _object;  // when not part of a body's shape
};

}  // namespace engine
