#pragma once

namespace engine {

// Mesa's software rasteriser (llvmpipe) starts one thread per core the process may run on. The
// thread that records a frame then sits waiting on them, and a thread whose tiles take longer
// holds the frame back while the others are done, so a core stands idle for part of every frame;
// one thread more than the cores keeps them all busy (on two cores: p95 about 0.55x at 540 x 960).
// The driver reads LP_NUM_THREADS when it makes its first screen, so this is chosen before any
// GL context is made. Other drivers never read the variable.
class RasteriserThreads {
public:
    // The threads for a process that may run on `cores` cores; 0 leaves the driver's choice.
    static int ForCores(int cores);
    // The cores this process may run on, or 0 where that cannot be told.
    static int UsableCores();
    // Sets LP_NUM_THREADS for the usable cores, unless it is set already: a value the user
    // chose is kept.
    static void Choose();

    static constexpr const char* kVariable = "LP_NUM_THREADS";
};

}  // namespace engine
