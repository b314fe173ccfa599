/*
 * Works out where a node lies on the screen. RectOf climbs from parent to parent until a canvas or
 * the top of the tree yields the whole screen, then Place derives one rectangle from the next on
 * the way back down. Nothing is cached, so each ScreenRectOn call repeats the climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Scenode.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Declared ahead because RectOf and ParentRectOf call each other.
ScreenRect RectOf(const Scenode& node, const ScreenRect& screen, float scale);

ScreenRect ParentRectOf(const Scenode& node, const ScreenRect& screen, float scale) {
    const Scenode* parent = node.parent();
    return parent ? RectOf(*parent, screen, scale) : screen;
}

// A canvas spans the screen; a node without a RectTransform takes its parent's rectangle.
ScreenRect RectOf(const Scenode& node, const ScreenRect& screen, float scale) {
    if (node.GetComponent<Canvas>()) {
        return screen;
    }
    ScreenRect parent = ParentRectOf(node, screen, scale);
    const RectTransform* rect = node.GetComponent<RectTransform>();
    return rect ? rect->Place(parent, scale) : parent;
}

}  // namespace

void RectTransform::SetAnchor(Vec2 anchorAndPivot) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
}

ScreenRect RectTransform::Place(const ScreenRect& parent, float scale) const {
    Vec2 low(parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height);
    Vec2 high(parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height);
    Vec2 size = high - low + sizeDelta * scale;
    // With default anchors and pivot, size 100x100, position (0, 100) and scale 1 in a 720x1280
    // parent, the anchor point is (360, 640), the pivot lands on (360, 740) and the rectangle
    // starts at (310, 690).
    Vec2 pivotPoint(low.x + (high.x - low.x) * pivot.x + anchoredPosition.x * scale,
                    low.y + (high.y - low.y) * pivot.y + anchoredPosition.y * scale);
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

ScreenRect RectTransform::ScreenRectOn(int screenWidth, int screenHeight) const {
    const Canvas* canvas = node().GetComponentInParent<Canvas>();
    // Without a canvas above it, one reference pixel counts as one screen pixel.
    float scale = canvas ? canvas->ScaleFor(screenWidth, screenHeight) : 1.0f;
    return RectOf(node(), Canvas::ScreenFor(screenWidth, screenHeight), scale);
}

}  // namespace engine
