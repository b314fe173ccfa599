#pragma once

#include <algorithm>
#include <vector>

namespace engine {

class World;

// The components of one kind that are active right now, in the order they became active.
// Components join in OnEnable and leave in OnDisable, so the renderer finds what to draw
// without walking the scene; several worlds may share the list, each reads only its own.
template <class T>
class ActiveRegistry {
public:
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& items = Items();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }
    // Fills `out` (cleared first) with the items whose world is `world`.
    static void Collect(const World& world, std::vector<T*>& out) {
        out.clear();
        for (T* item : Items()) {
            if (&item->world() == &world) {
                out.push_back(item);
            }
        }
    }

    template <class Predicate>
    static T* FindFirst(const World& world, Predicate&& accept) {
        for (T* item : Items()) {
            if (&item->world() == &world && accept(*item)) {
                return item;
            }
        }
        return nullptr;
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
