#pragma once

#include "engine/scene/WorldSystem.h"

namespace engine {

// The game's say over when the C heap hands freed memory back to the system. There is no
// garbage collector in C++; what comes closest is the allocator trimming the top of its heap
// whenever enough is free, a pause the game does not choose. Manual mode stops that automatic
// trimming and Collect trims when the game asks (glibc; elsewhere both do nothing).
class HeapCollector : public WorldSystem {
public:
    virtual void SetManualMode();
    // Returns free memory to the system now.
    virtual void Collect();
};

}  // namespace engine
