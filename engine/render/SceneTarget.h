#pragma once

#include "engine/render/ColorDepthBuffer.h"

namespace engine {

// The world's pixels at a share of each side of the picture: drawn into a framebuffer of their
// own, then stretched over the whole picture, so that a slow GL shades fewer of them while what
// is drawn after (the interface) keeps every pixel. At a share of 1 the world goes straight into
// the picture. Needs a current GL context for its whole life.
class SceneTarget {
public:
    // Binds what the world of a `width` x `height` picture is drawn into at `scale` of each
    // side (a tenth at least), and sets the viewport to it.
    void Bind(int width, int height, float scale);
    // Stretches what was drawn since Bind over the picture, whose framebuffer it binds again
    // with the viewport over all of it.
    void Show();

    int drawnWidth() const { return _drawnWidth; }
    int drawnHeight() const { return _drawnHeight; }

private:
    // Its storage changes only with the size drawn at, which moves in steps, not every frame.
    ColorDepthBuffer _buffer;
    // The framebuffer the picture goes to: the window's, or an offscreen context's own.
    int _picture = 0;
    int _width = 1;
    int _height = 1;
    int _drawnWidth = 1;
    int _drawnHeight = 1;
    bool _bound = false;
};

}  // namespace engine
