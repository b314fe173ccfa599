/*
 * Draws the collider's box from one of two editor hooks, chosen by OnSelectedOnly. The hooks test
 * the flag in opposite ways, so a selected node is not drawn twice when both run.
 */
#include "game/Utility/BoxColliderGizmo.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Transform.h"

void BoxColliderGizmo::OnValidate() {
    if (!boxCollider) {
        boxCollider = node().GetComponent<engine::BoxCollider>();
    }
}

void BoxColliderGizmo::OnDrawGuides(engine::DebugDraw& draw) {
    if (!OnSelectedOnly) {
        DrawBox(draw);
    }
}

void BoxColliderGizmo::OnDrawGuidesSelected(engine::DebugDraw& draw) {
    if (OnSelectedOnly) {
        DrawBox(draw);
    }
}

void BoxColliderGizmo::DrawBox(engine::DebugDraw& draw) const {
    const engine::BoxCollider* box = boxCollider.Get();
    if (!box) {
        return;
    }
    const engine::Transform& t = transform();
    // The matrix carries the node's scale, so centre and size stay in the collider's local units:
    // a size of 1 under a scale of 2 is drawn 2 wide.
    draw.DrawSolidBox(engine::Matrix4::TRS(t.position(), t.rotation(), t.lossyScale()),
                      box->center(), box->size(), color);
}
