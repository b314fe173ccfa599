#pragma once

#include "engine/core/Vec3.h"
#include "engine/render/Matrix4.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class DebugDraw;
}

// Marks the two areas either side of its object where the level designer puts the big pieces:
// each `Width` wide and `Length` long, `Offset` away from the object's axis. It only draws them
// as guides.
class BigPiecesSpawner : public engine::Behaviour {
public:
    float Width = 5.0f;
    float Length = 5.0f;
    float Offset = 5.0f;

protected:
    // Two red rectangles in the object's local x-z plane, through its position, rotation and
    // scale.
    void OnDrawGuides(engine::DebugDraw& draw) override;

private:
    // Four lines through the corners (+,+), (-,+), (-,-), (+,-) of a `size` rectangle around
    // `center`, each corner through `transform`, back to the first.
    static void DrawRect(engine::DebugDraw& draw, const engine::Vec3& center,
                         const engine::Vec3& size, const engine::Matrix4& transform);
};
