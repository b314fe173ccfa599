#include "engine/render/FrameFence.h"

#include <cstdint>

#include "engine/render/GlesApi.h"

namespace engine {

namespace {
// Long enough for any frame; a lost context must not hang the window for ever.
constexpr std::uint64_t kLongestWaitNanoseconds = 1'000'000'000;
}  // namespace

FrameFence::~FrameFence() {
    if (_previous) {
        glDeleteSync(static_cast<GLsync>(_previous));
    }
}

void FrameFence::AfterSwap() {
    GLsync current = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!current) {
        glFinish();
    }
    if (_previous) {
        GLsync previous = static_cast<GLsync>(_previous);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNanoseconds);
        glDeleteSync(previous);
    }
    _previous = current;
}

}  // namespace engine
