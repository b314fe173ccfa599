/*
 * Derives a thread count from the process's CPU affinity and passes it to the driver through the
 * environment.
 */
#include "engine/platform/sdl/RasteriserThreads.h"

#include <cstdlib>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

int RasteriserThreads::ForCores(int cores) {
    // Two cores give 3 threads; an unknown count stays 0, which makes Choose leave the environment
    // alone.
    return cores > 0 ? cores + 1 : 0;
}

int RasteriserThreads::UsableCores() {
#if defined(__linux__)
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof(mask), &mask) == 0) {
        return CPU_COUNT(&mask);
    }
#endif
    return 0;
}

void RasteriserThreads::Choose() {
    if (std::getenv(kVariable)) {
        return;
    }
    const int threads = ForCores(UsableCores());
    if (threads > 0) {
        setenv(kVariable, std::to_string(threads).c_str(), 0);
    }
}

}  // namespace engine
