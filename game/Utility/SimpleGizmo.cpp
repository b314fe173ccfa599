/*
 * Draws the guide box through a matrix built from the node's world position, rotation and lossy
 * scale, so `size` is passed unscaled.
 */
#include "game/Utility/SimpleGizmo.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/Transform.h"

void SimpleGizmo::OnDrawGuides(engine::DebugDraw& draw) {
    const engine::Transform& t = transform();
    draw.DrawSolidBox(engine::Matrix4::TRS(t.position(), t.rotation(), t.lossyScale()),
                      engine::Vec3(), size, color);
}
