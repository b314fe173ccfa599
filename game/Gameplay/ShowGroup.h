#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

// Eases its own object toward the last member of a group; moved only when asked to.
class ShowGroup : public engine::Behaviour {
public:
    engine::Transform* parent = nullptr;
    engine::Vec3 offset;
    engine::Vec3 velocity;
    float smoothTime = 0.5f;
    engine::Vec3 originalPosition;

    void Move();
    engine::Bounds GetCenterPoint() const;

protected:
    // A red wire box of the group's size at this object's position.
    void OnDrawGuides(engine::DebugDraw& draw) override;
};
