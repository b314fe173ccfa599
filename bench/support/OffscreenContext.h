#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/sdl/GlesOffscreenContext.h"

namespace bench {

// The program's one offscreen GL context, made at the first call and current from then on;
// false, with the benchmark skipped and told why, where there is none to be had.
inline bool HasOffscreenContext(benchmark::State& state, int width, int height) {
    static engine::GlesOffscreenContext context;
    static std::string error;
    if (!context.created() && !context.Create(width, height, error)) {
        state.SkipWithError(("no offscreen context: " + error).c_str());
        return false;
    }
    return true;
}

}  // namespace bench
