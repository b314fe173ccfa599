#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class Scenode;

// Local pose of a Scenode relative to its parent; world values are derived on demand by
// walking up the parents, which keeps re-parenting and deep moves free of bookkeeping.
class Transform {
public:
    explicit Transform(Scenode& owner) : _owner(owner) {}

    Scenode& node() const { return _owner; }

    const Vec3& localPosition() const { return _localPosition; }
    const Quat& localRotation() const { return _localRotation; }
    const Vec3& localScale() const { return _localScale; }
    void setLocalPosition(const Vec3& p) { _localPosition = p; }
    void setLocalRotation(const Quat& r) { _localRotation = r; }
    void setLocalScale(const Vec3& s) { _localScale = s; }
    Vec3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void setLocalEulerAngles(const Vec3& degrees) { _localRotation = Quat::Euler(degrees); }

    Vec3 position() const;
    Quat rotation() const;
    // Product of the scales up the hierarchy; exact when no parent rotates a scaled child.
    Vec3 lossyScale() const;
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

private:
    const Transform* ParentTransform() const;

    Scenode& _owner;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
};

}  // namespace engine
