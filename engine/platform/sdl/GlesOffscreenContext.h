#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ColorDepthBuffer.h"

namespace engine {

// An OpenGL ES 3 context with no window: an EGL surfaceless display and a framebuffer object
// that every frame draws into. For headless runs, screenshots and render tests.
class GlesOffscreenContext {
public:
    GlesOffscreenContext() = default;
    ~GlesOffscreenContext();
    GlesOffscreenContext(const GlesOffscreenContext&) = delete;
    GlesOffscreenContext& operator=(const GlesOffscreenContext&) = delete;

    // Makes the context current with a width x height colour-and-depth target bound.
    bool Create(int width, int height, std::string& error);
    bool created() const { return _context != nullptr; }
    int width() const { return _width; }
    int height() const { return _height; }

    // The last frame, top row first.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;
    bool WritePng(const std::string& path, std::string& error) const;

private:
    void Destroy();

    void* _display = nullptr;
    void* _context = nullptr;
    // Made once the context is current, and gone before it is.
    std::optional<ColorDepthBuffer> _target;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
