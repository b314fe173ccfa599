/*
 * Makes its GL objects on the first Resize, so an instance that was never sized makes no GL call
 * even when it is destroyed.
 */
#include "engine/render/ColorDepthBuffer.h"

#include "engine/render/GlesApi.h"

namespace engine {

ColorDepthBuffer::~ColorDepthBuffer() {
    if (_framebuffer) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
}

void ColorDepthBuffer::Resize(int width, int height) {
    if (!_framebuffer) {
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_color);
        glGenRenderbuffers(1, &_depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The stored size starts at 0 by 0, so the first real size goes on to allocate storage, while
    // a repeated size only binds.
    if (width == _width && height == _height) {
        return;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    // New storage replaces the old, so a change of size loses the picture.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    _width = width;
    _height = height;
}

}  // namespace engine
