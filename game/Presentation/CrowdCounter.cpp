/*
 * Compares the child count with the last one seen, storing it before raising.
 */
#include "game/Presentation/CrowdCounter.h"

#include "engine/scene/Scenode.h"

void CrowdCounter::Recount() {
    const int now = node().childCount();
    const bool grew = now > _size;
    _size = now;
    if (grew) {
        onCrowdGrew->Raise(now);
    }
}
