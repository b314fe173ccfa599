#pragma once

#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Keeps its UI element over a point of the world: after every frame's updates the element's
// anchored position becomes where the target (plus `worldOffset`) appears on screen, measured
// from the screen's centre in canvas units, plus `screenOffset`. The element is meant to be
// anchored at the centre of a canvas that covers the screen.
class UIScreenFromWorldTarget : public engine::Behaviour {
public:
    engine::Ref<engine::Scenode> target;
    engine::Vec3 worldOffset;
    engine::Vec3 screenOffset;
    engine::Ref<engine::Image> img;

    void SetTargetScenode(engine::Scenode& targetNode) { target = &targetNode; }
    void SetTargetTransform(engine::Transform& targetTransform) {
        target = &targetTransform.node();
    }

protected:
    void OnStart() override;
    void OnAfterUpdate() override;

private:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Canvas> canvas;
};
