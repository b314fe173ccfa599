#include "engine/render/SceneTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlesApi.h"

namespace engine {

namespace {
constexpr float kLeastScale = 0.1f;

int Side(int pixels, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
}
}  // namespace

SceneTarget::~SceneTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
}

void SceneTarget::Bind(int width, int height, float scale) {
    _width = width;
    _height = height;
    scale = std::max(scale, kLeastScale);
    _drawnWidth = scale < 1.0f ? Side(width, scale) : width;
    _drawnHeight = scale < 1.0f ? Side(height, scale) : height;
    _bound = _drawnWidth != width || _drawnHeight != height;
    if (_bound) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_picture);
        Allocate(_drawnWidth, _drawnHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    }
    glViewport(0, 0, _drawnWidth, _drawnHeight);
}

void SceneTarget::Show() {
    if (!_bound) {
        return;
    }
    _bound = false;
    const auto picture = static_cast<GLuint>(_picture);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture);
    glBlitFramebuffer(0, 0, _drawnWidth, _drawnHeight, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
    glViewport(0, 0, _width, _height);
}

// Storage changes only with the size drawn at, which moves in steps, not every frame.
void SceneTarget::Allocate(int width, int height) {
    if (width == _allocatedWidth && height == _allocatedHeight) {
        return;
    }
    if (!_framebuffer) {
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_color);
        glGenRenderbuffers(1, &_depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    _allocatedWidth = width;
    _allocatedHeight = height;
}

}  // namespace engine
