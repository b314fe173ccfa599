/*
 * Raises onCrowdSizeChanged only when the node's child count differs from the remembered one.
 */
#include "game/Content/CrowdCounter.h"

#include "engine/scene/Scenode.h"

void CrowdCounter::Recount() {
    const int now = node().childCount();
    if (now != _size) {
        _size = now;
        onCrowdSizeChanged->Raise(now);
    }
}
