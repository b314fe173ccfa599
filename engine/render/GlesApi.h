#pragma once

// The one place that picks where the OpenGL ES 3.0 entry points come from: libepoxy on the
// desktop, Emscripten's WebGL 2 bindings in the browser. WebGL 2 is OpenGL ES 3.0, so the same
// calls and the same shaders run on both.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
