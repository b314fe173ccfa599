#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class Scenode;

// Local pose of a Scenode relative to its parent. The world pose is worked out from the parents
// the first time it is read after a change of this node or one above it, and kept until the
// next such change: most nodes are read far more often than they move.
class Transform {
public:
    explicit Transform(Scenode& owner) : _owner(owner) {}

    Scenode& node() const { return _owner; }

    const Vec3& localPosition() const { return _localPosition; }
    const Quat& localRotation() const { return _localRotation; }
    const Vec3& localScale() const { return _localScale; }
    void setLocalPosition(const Vec3& p) {
        _localPosition = p;
        MarkWorldDirty();
    }
    void setLocalRotation(const Quat& r) {
        _localRotation = r;
        MarkWorldDirty();
    }
    void setLocalScale(const Vec3& s) {
        _localScale = s;
        MarkWorldDirty();
    }
    Vec3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(Quat::Euler(degrees)); }

    Vec3 position() const { return WorldPose().position; }
    Quat rotation() const { return WorldPose().rotation; }
    // Product of the scales up the hierarchy; exact when no parent rotates a scaled child.
    Vec3 lossyScale() const { return WorldPose().scale; }
    void setPosition(const Vec3& worldPosition);
    void setRotation(const Quat& worldRotation);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void setEulerAngles(const Vec3& degrees) { setRotation(Quat::Euler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    Vec3 TransformPoint(const Vec3& local) const;
    // The world-space box around a box of this node's space.
    Bounds TransformBounds(const Bounds& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return rotation().Inverse() * world; }

    void Translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3::Up());

    // The world pose of this node and of everything under it is out of date (it moved, or its
    // parent changed). A node whose pose is out of date has all its descendants out of date, so
    // marking stops at the first one already marked.
    void MarkWorldDirty();

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::One();
    };
    const Pose& WorldPose() const;
    const Transform* ParentTransform() const;

    Scenode& _owner;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    mutable Pose _world;
    mutable bool _worldDirty = true;
};

}  // namespace engine
