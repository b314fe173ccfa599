#include "engine/platform/HeapCollector.h"

#if defined(__GLIBC__)
#include <malloc.h>

#include <climits>
#endif

namespace engine {

void HeapCollector::SetManualMode() {
#if defined(__GLIBC__)
    // A threshold no free block reaches: free() never trims on its own.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}

void HeapCollector::Collect() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
