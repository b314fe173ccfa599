/*
 * Turns local poses into world poses and back. A read climbs to the nearest ancestor with a
 * current pose and caches results on the way down, while a change marks the subtree below.
 * World-space setters store only local values, worked out through the parent.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Scenode.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    Scenode* parent = _owner.parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::MarkWorldDirty() {
    if (_worldDirty) {
        return;
    }
    _worldDirty = true;
    for (Scenode* child : _owner.children()) {
        child->transform().MarkWorldDirty();
    }
}

const Transform::Pose& Transform::WorldPose() const {
    if (!_worldDirty) {
        return _world;
    }
    if (const Transform* parent = ParentTransform()) {
        const Pose& above = parent->WorldPose();
        // Scale, then rotate, then move: under an unrotated parent at x = 10 with scale 2, local x
        // = 1 lands at 10 + 2 * 1 = 12.
        _world.position =
            above.position + above.rotation * Vec3::Scale(above.scale, _localPosition);
        _world.rotation = above.rotation * _localRotation;
        _world.scale = Vec3::Scale(above.scale, _localScale);
    } else {
        _world = {_localPosition, _localRotation, _localScale};
    }
    _worldDirty = false;
    return _world;
}

void Transform::setPosition(const Vec3& worldPosition) {
    const Transform* parent = ParentTransform();
    _localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    MarkWorldDirty();
}

void Transform::setRotation(const Quat& worldRotation) {
    const Transform* parent = ParentTransform();
    // World is parent times local, so the parent's inverse goes on the left.
    _localRotation = parent ? parent->rotation().Inverse() * worldRotation : worldRotation;
    MarkWorldDirty();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return position() + rotation() * Vec3::Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 unrotated = rotation().Inverse() * (world - position());
    Vec3 s = lossyScale();
    // An axis scaled to zero has no inverse; it gives 0 instead of an infinity or NaN that would
    // spread into stored positions.
    auto safeDiv = [](float v, float d) { return d != 0.0f ? v / d : 0.0f; };
    return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

Bounds Transform::TransformBounds(const Bounds& local) const {
    Bounds world(TransformPoint(local.Min()), Vec3());
    // After a rotation any corner can be the outermost, so all eight count. The bits of i pick the
    // sides: 5 is max x, min y, max z.
    for (int i = 1; i < 8; ++i) {
        const Vec3 corner((i & 1) ? local.Max().x : local.Min().x,
                          (i & 2) ? local.Max().y : local.Min().y,
                          (i & 4) ? local.Max().z : local.Min().z);
        world.Encapsulate(TransformPoint(corner));
    }
    return world;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    Vec3 direction = worldTarget - position();
    // A direction that normalises to zero gives nothing to look along, so the rotation stays.
    if (direction.Normalized() != Vec3::Zero()) {
        setRotation(Quat::LookRotation(direction, up));
    }
}

}  // namespace engine
