#pragma once

namespace engine {

// A framebuffer of its own with a colour and a depth buffer of one size, for pictures drawn
// away from the window: a headless run's whole picture, or the world at a share of its pixels.
// Needs a current GL context from the first Resize to its end.
class ColorDepthBuffer {
public:
    ColorDepthBuffer() = default;
    ~ColorDepthBuffer();
    ColorDepthBuffer(const ColorDepthBuffer&) = delete;
    ColorDepthBuffer& operator=(const ColorDepthBuffer&) = delete;

    // Gives both buffers this size, making them on the first call, and leaves the framebuffer
    // bound; storage is made again only when the size changes.
    void Resize(int width, int height);
    unsigned framebuffer() const { return _framebuffer; }

private:
    unsigned _framebuffer = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
