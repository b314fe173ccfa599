#pragma once

#include "engine/core/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// An editor guide: a solid box where its node's box collider is, always or only while the
// node is selected.
class BoxColliderGizmo : public engine::Behaviour {
public:
    engine::Color color;
    bool OnSelectedOnly = false;

    // The authoring step: the box collider of the same node when none is set.
    void OnValidate();
    void setBoxCollider(engine::BoxCollider* box) { boxCollider = box; }

protected:
    void OnDrawGuides(engine::DebugDraw& draw) override;
    void OnDrawGuidesSelected(engine::DebugDraw& draw) override;

private:
    void DrawBox(engine::DebugDraw& draw) const;

    engine::Ref<engine::BoxCollider> boxCollider;
};
