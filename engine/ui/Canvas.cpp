/*
 * Scales the reference layout to the real screen and starts the painting of the nodes below the
 * canvas. Paint returns the number of elements added.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/Scenode.h"
#include "engine/ui/CanvasPainter.h"

namespace engine {

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
    float byWidth = static_cast<float>(screenWidth) / kReferenceWidth;
    if (scaleMode == ScaleMode::MatchWidth) {
        return byWidth;
    }
    // On a 1080x1280 screen the width gives 1.5 and the height 1, so Fit takes 1, while MatchWidth
    // would take 1.5 and make the reference height 1920 pixels.
    return std::min(byWidth, static_cast<float>(screenHeight) / kReferenceHeight);
}

ScreenRect Canvas::ScreenFor(int screenWidth, int screenHeight) {
    return {0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
}

int Canvas::Paint(int screenWidth, int screenHeight, DefaultFont& font,
                  ScreenDrawList& list) const {
    const Scenode* parent = node().parent();
    // The search starts at the parent, since one started at this node could find this very canvas.
    // Returning 0 keeps a nested canvas from being drawn twice.
    if (parent && parent->GetComponentInParent<Canvas>() != nullptr) {
        return 0;
    }
    CanvasPainter painter(font, list, ScaleFor(screenWidth, screenHeight));
    const ScreenRect screen = ScreenFor(screenWidth, screenHeight);
    int added = 0;
    for (const Scenode* child : node().children()) {
        added += painter.AddNode(*child, screen);
    }
    return added;
}

}  // namespace engine
