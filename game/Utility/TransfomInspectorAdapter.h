#pragma once

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

// Transform moves as operations that configuration binds to events. The target is its own
// node unless another is set before the first frame.
class TransfomInspectorAdapter : public engine::Behaviour {
public:
    engine::Ref<engine::Scenode> target;

    void SetStartPosition(const engine::Vec3& position) { _startPosition = position; }
    void ResetStartPosition();
    void ResetStartLocalPosition();
    void ResetPosition();
    void ResetLocalPosition();
    void MoveTo(const engine::Vec3& destination);
    void MoveToLocal(const engine::Vec3& destination);
    void ResetRotation();
    void ResetLocalRotation();
    void RotateTo(const engine::Vec3& rotation);
    void RotateToLocal(const engine::Vec3& rotation);

protected:
    void OnStart() override;

private:
    engine::Transform& Target() const { return target->transform(); }

    engine::Vec3 _startPosition;
};
