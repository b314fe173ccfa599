/*
 * Passes each operation on to the target's transform, in world or local space. OnStart chooses the
 * target and records its world position as the start position, replacing one given earlier through
 * SetStartPosition; a later call to that method changes where the start resets lead.
 */
#include "game/Utility/TransfomInspectorAdapter.h"

void TransfomInspectorAdapter::OnStart() {
    if (!target) {
        target = &node();
    }
    // Read after the fallback above, because Target() dereferences the target.
    _startPosition = Target().position();
}

void TransfomInspectorAdapter::ResetStartPosition() {
    Target().setPosition(_startPosition);
}

void TransfomInspectorAdapter::ResetStartLocalPosition() {
    Target().setLocalPosition(_startPosition);
}

void TransfomInspectorAdapter::ResetPosition() {
    Target().setPosition(engine::Vec3::Zero());
}

void TransfomInspectorAdapter::ResetLocalPosition() {
    Target().setLocalPosition(engine::Vec3::Zero());
}

void TransfomInspectorAdapter::MoveTo(const engine::Vec3& destination) {
    Target().setPosition(destination);
}

void TransfomInspectorAdapter::MoveToLocal(const engine::Vec3& destination) {
    Target().setLocalPosition(destination);
}

void TransfomInspectorAdapter::ResetRotation() {
    Target().setRotation(engine::Quat::Identity());
}

void TransfomInspectorAdapter::ResetLocalRotation() {
    Target().setLocalRotation(engine::Quat::Identity());
}

void TransfomInspectorAdapter::RotateTo(const engine::Vec3& rotation) {
    Target().setEulerAngles(rotation);
}

void TransfomInspectorAdapter::RotateToLocal(const engine::Vec3& rotation) {
    Target().setLocalEulerAngles(rotation);
}
