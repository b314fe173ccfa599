/*
 * Goes through the marks in order and draws each as a box with equal sides, solid or wire as the
 * mark asks.
 */
#include "editor/EditorMarks.h"

#include "engine/render/DebugDraw.h"

void EditorMarks::OnDrawGuides(engine::DebugDraw& draw) {
    const engine::Matrix4 world;
    for (const Mark& mark : marks) {
        const engine::Vec3 size = engine::Vec3::One() * mark.size;
        if (mark.solid) {
            draw.DrawSolidBox(world, mark.at, size, mark.color);
        } else {
            draw.DrawWireBox(world, mark.at, size, mark.color);
        }
    }
}
