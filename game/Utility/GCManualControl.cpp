#include "game/Utility/GCManualControl.h"

#include <cmath>

#include "engine/platform/HeapCollector.h"
#include "engine/scene/World.h"

void GCManualControl::OnCreate() {
    if (auto* heap = world().GetSystem<engine::HeapCollector>()) {
        heap->SetManualMode();
    }
}

// Once each time the clock passes a whole multiple of the interval: a float clock almost
// never lands on one exactly, so waiting for a remainder of exactly 0 would hardly ever collect.
void GCManualControl::OnUpdate() {
    if (collectInterval <= 0) {
        return;
    }
    const long period =
        static_cast<long>(std::floor(world().time().time() / static_cast<float>(collectInterval)));
    if (_lastPeriod < 0) {
        _lastPeriod = period;
        return;
    }
    if (period == _lastPeriod) {
        return;
    }
    _lastPeriod = period;
    if (auto* heap = world().GetSystem<engine::HeapCollector>()) {
        heap->Collect();
    }
}
