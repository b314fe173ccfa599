#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Scenode;
}

// Keeps the limits within which the crowd's parent may slide sideways so that the whole crowd
// stays on the track. Sits on the crowd's parent; the crowd's pieces are its direct children.
class PiecesFollowManager : public engine::Behaviour {
public:
    engine::Vec2 limit;
    engine::Vec3 bounds;
    engine::Vec3 center;
    engine::Vec3 mylimit;

    engine::Bounds GetCenterPoint() const;

    // The box around the world positions of a group's children. A group of fewer than two has
    // no width of its own and counts as a unit box at `lonePosition`.
    static engine::Bounds BoundsOfChildren(const engine::Scenode& group,
                                           const engine::Vec3& lonePosition);

protected:
    void OnUpdate() override;
    // The group's box as a red wire box.
    void OnDrawGuides(engine::DebugDraw& draw) override;
};
