#pragma once

#include "engine/input/DeskInput.h"

namespace engine {

// The page's keyboard, wheel and mouse beyond the left button, gathered between frames in the
// page's CSS pixels and handed to each frame in the pixels drawn that frame, as the desktop
// window hands them (the editor's keys, zoom and pan work the same in both).
class WebDesk {
public:
    WebDesk();

    // Each call takes a browser event of the kind named; true when the page should do nothing
    // more with it.
    bool Key(const void* keyboardEvent);
    bool Wheel(const void* wheelEvent);
    void Mouse(int eventType, const void* mouseEvent, Vec2 cssPoint);

    // What came since the last frame, scaled from CSS pixels to drawn ones; then forgotten.
    const DeskInput& TakeFrame(float drawnPerCssX, float drawnPerCssY);

private:
    DeskInput _css;
    DeskInput _drawn;
};

}  // namespace engine
