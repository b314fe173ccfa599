/*
 * Lets the world be drawn at fewer pixels than the picture has. Bind picks the drawn size and
 * remembers the framebuffer current at that moment, and Show stretches the result back into it.
 * Show must follow Bind, and does nothing when the drawn size equals the picture's.
 */
#include "engine/render/SceneTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlesApi.h"

namespace engine {

namespace {
constexpr float kLeastScale = 0.1f;

// At least one pixel, since a side of 4 at 0.1 would round to 0.
int Side(int pixels, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
}
}  // namespace

void SceneTarget::Bind(int width, int height, float scale) {
    _width = width;
    _height = height;
    scale = std::max(scale, kLeastScale);
    _drawnWidth = scale < 1.0f ? Side(width, scale) : width;
    _drawnHeight = scale < 1.0f ? Side(height, scale) : height;
    // Compares sizes, not scale: 4 by 4 at 0.9 rounds back to 4 by 4 and needs no buffer.
    _bound = _drawnWidth != width || _drawnHeight != height;
    if (_bound) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_picture);
        _buffer.Resize(_drawnWidth, _drawnHeight);
    }
    glViewport(0, 0, _drawnWidth, _drawnHeight);
}

void SceneTarget::Show() {
    if (!_bound) {
        return;
    }
    _bound = false;
    const auto picture = static_cast<GLuint>(_picture);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _buffer.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture);
    glBlitFramebuffer(0, 0, _drawnWidth, _drawnHeight, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
    glViewport(0, 0, _width, _height);
}

}  // namespace engine
