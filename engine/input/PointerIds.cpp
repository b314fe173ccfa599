/*
 * Keeps one slot per small id, the slot's index being the id. Lifting only clears the held flag,
 * so slots never move and the other pointers keep their ids.
 */
#include "engine/input/PointerIds.h"

#include <algorithm>

namespace engine {

int PointerIds::Id(std::int64_t pointer, bool claim) {
    auto owned = std::find_if(_slots.begin(), _slots.end(), [pointer](const Slot& slot) {
        // A freed slot still carries its old pointer, so the flag must be checked too.
        return slot.held && slot.pointer == pointer;
    });
    if (owned != _slots.end()) {
        return static_cast<int>(owned - _slots.begin());
    }
    if (!claim) {
        return Unknown;
    }
    // With 0, 1 and 2 held and 1 released, the next pointer gets 1.
    auto free =
        std::find_if(_slots.begin(), _slots.end(), [](const Slot& slot) { return !slot.held; });
    if (free == _slots.end()) {
        _slots.push_back({pointer, true});
        return static_cast<int>(_slots.size() - 1);
    }
    *free = {pointer, true};
    return static_cast<int>(free - _slots.begin());
}

void PointerIds::Release(std::int64_t pointer) {
    for (Slot& slot : _slots) {
        if (slot.pointer == pointer) {
            slot.held = false;
        }
    }
}

void PointerIds::ReleaseAll() {
    for (Slot& slot : _slots) {
        slot.held = false;
    }
}

}  // namespace engine
