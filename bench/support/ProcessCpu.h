#pragma once

#include <benchmark/benchmark.h>

#include <ctime>

namespace bench {

// CPU seconds of the whole process so far, every thread's: the GL driver rasterises on threads
// of its own, which a benchmark's CPU time (the main thread's) leaves out.
inline double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Reports the whole process's CPU per iteration, beside the main thread's cpu_time, as
// "processCpu" (seconds, shown in the benchmark's unit).
class ProcessCpuMeter {
public:
    ProcessCpuMeter() : _started(ProcessCpuSeconds()) {}
    void Report(benchmark::State& state) const {
        state.counters["processCpu"] =
            benchmark::Counter(ProcessCpuSeconds() - _started, benchmark::Counter::kAvgIterations);
    }

private:
    double _started;
};

}  // namespace bench
