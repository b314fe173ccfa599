#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

class Component;

// One world's active components of each kind that keeps a list (cameras, lights, renderers),
// in the order they became active. Each world keeps its own, so worlds on different threads
// never touch the same list and a lookup walks only the world it asks about.
class ActiveLists {
public:
    // A kind's place among the lists, the same in every world; fixed at the kind's first use.
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    std::vector<Component*>& Of(std::size_t slot) {
        if (slot >= _lists.size()) {
            _lists.resize(slot + 1);
        }
        return _lists[slot];
    }
    const std::vector<Component*>& Of(std::size_t slot) const {
        static const std::vector<Component*> none;
        return slot < _lists.size() ? _lists[slot] : none;
    }

private:
    static std::size_t NextSlot() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }

    std::vector<std::vector<Component*>> _lists;
};

}  // namespace engine
