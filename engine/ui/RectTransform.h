#pragma once

#include "engine/core/ScreenRect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

// Where a UI element sits inside its parent's rectangle (the nearest ancestor with a
// RectTransform, or the canvas). Anchors are fractions of the parent, 0 at the left/bottom
// and 1 at the right/top; equal anchors pin a point, apart they stretch with the parent.
// `anchoredPosition` moves the pivot away from its anchor and `sizeDelta` is added to the
// anchored span, both in reference pixels.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    // Pins both anchors and the pivot to one point of the parent.
    void SetAnchor(Vec2 anchorAndPivot);

    // This rectangle inside `parent`, both in screen pixels, at `scale` screen pixels per
    // reference pixel.
    ScreenRect Place(const ScreenRect& parent, float scale) const;
    // This rectangle on a screen of the given size, laid out through its parents and canvas.
    ScreenRect ScreenRectOn(int screenWidth, int screenHeight) const;
};

}  // namespace engine
