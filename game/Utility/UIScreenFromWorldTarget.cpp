/*
 * Looks up the camera, rectangle and canvas once at start, then projects the target to the screen
 * after each update and moves the rectangle there.
 */
#include "game/Utility/UIScreenFromWorldTarget.h"

#include "engine/scene/World.h"

void UIScreenFromWorldTarget::OnStart() {
    cam = engine::Camera::Main(world());
    rect = node().GetComponent<engine::RectTransform>();
    canvas = node().GetComponentInParent<engine::Canvas>();
}

void UIScreenFromWorldTarget::OnAfterUpdate() {
    if (!target || !canvas || !rect || !cam) {
        return;
    }
    const engine::Vec3 s = cam->WorldToScreenPoint(target->transform().position() + worldOffset);
    const float width = static_cast<float>(cam->pixelWidth());
    const float height = static_cast<float>(cam->pixelHeight());
    const float scale = canvas->ScaleFor(cam->pixelWidth(), cam->pixelHeight());
    // Pixels from the centre become canvas units: x = 810 on a 1080 wide screen at scale 2 gives
    // 135.
    rect->anchoredPosition = {(s.x - width * 0.5f) / scale + screenOffset.x,
                              (s.y - height * 0.5f) / scale + screenOffset.y};
}
