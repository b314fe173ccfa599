/*
 * Brings up EGL without a window, makes a GLES 3.0 context current and sets up a framebuffer
 * target for drawing and reading. Create works in stages and stores each handle as soon as it
 * exists, so Destroy can undo a half-finished setup. Pixel reads pass the stored size to
 * GlesScreenshot, which reads whatever framebuffer is bound, so this context must be current and
 * its target bound at that moment.
 */
#include "engine/platform/sdl/GlesOffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "engine/platform/sdl/GlesScreenshot.h"
#include "engine/platform/sdl/RasteriserThreads.h"

namespace engine {

namespace {

// eglGetError also resets the thread's error code, so this has to run straight after the failing
// call and once per failure.
std::string EglError(const char* what) {
    return std::string(what) + " failed (EGL error 0x" + [] {
        char hex[16];
        std::snprintf(hex, sizeof(hex), "%x", static_cast<unsigned>(eglGetError()));
        return std::string(hex);
    }() + ")";
}

}  // namespace

GlesOffscreenContext::~GlesOffscreenContext() {
    Destroy();
}

bool GlesOffscreenContext::Create(int width, int height, std::string& error) {
    // Any earlier context goes first, so a call with a bad size also leaves the object empty.
    Destroy();
    if (width <= 0 || height <= 0) {
        error = "offscreen size must be positive";
        return false;
    }
    // The driver starts its threads as the display is initialised.
    RasteriserThreads::Choose();
    // The plain eglGetPlatformDisplay entry point aborts inside libepoxy on Mesa; the EXT one
    // works.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return false;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = EglError("eglGetPlatformDisplayEXT(surfaceless)");
        return false;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
        error = EglError("eglInitialize");
        return false;
    }
    _display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = EglError("eglBindAPI(GLES)");
        Destroy();
        return false;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                 EGL_NONE};
    // No config is named because the context is never paired with an EGL surface; drawing goes to
    // the framebuffer object instead.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("eglCreateContext(GLES 3.0)");
        Destroy();
        return false;
    }
    _context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = EglError("eglMakeCurrent");
        Destroy();
        return false;
    }
    _width = width;
    _height = height;
    _target.emplace().Resize(width, height);
    // This checks whichever framebuffer is bound, so it relies on Resize leaving the new target
    // bound.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "offscreen framebuffer is incomplete";
        Destroy();
        return false;
    }
    return true;
}

void GlesOffscreenContext::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    GlesScreenshot::ReadPixels(_width, _height, rgba);
}

bool GlesOffscreenContext::WritePng(const std::string& path, std::string& error) const {
    if (!created()) {
        error = "no offscreen context to take a picture of";
        return false;
    }
    return GlesScreenshot::WritePng(path, _width, _height, error);
}

void GlesOffscreenContext::Destroy() {
    if (_context) {
        _target.reset();
        // A context that is still current is only marked for deletion, so it is released before it
        // is destroyed.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
        _context = nullptr;
    }
    // The display stays initialised: EGL hands every caller the same one, and shutting it
    // down would unload the driver under any other context of the process.
    _display = nullptr;
    _width = _height = 0;
}

}  // namespace engine
