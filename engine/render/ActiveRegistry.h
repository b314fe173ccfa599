#pragma once

#include <vector>

#include "engine/scene/ActiveLists.h"
#include "engine/scene/World.h"

namespace engine {

// The components of one kind that are active right now in a world, in the order they became
// active. Components join in OnEnable and leave in OnDisable, so the renderer finds what to
// draw without walking the scene.
template <class T>
class ActiveRegistry {
public:
    static void Add(T* item) { Items(item->world()).push_back(item); }
    static void Remove(T* item) { std::erase(Items(item->world()), item); }
    // Fills `out` (cleared first) with the items of `world`.
    static void Collect(const World& world, std::vector<T*>& out) {
        out.clear();
        for (Component* item : Items(world)) {
            out.push_back(static_cast<T*>(item));
        }
    }

    template <class Predicate>
    static T* FindFirst(const World& world, Predicate&& accept) {
        for (Component* item : Items(world)) {
            if (accept(*static_cast<T*>(item))) {
                return static_cast<T*>(item);
            }
        }
        return nullptr;
    }

private:
    static std::vector<Component*>& Items(World& world) {
        return world.activeLists().Of(ActiveLists::SlotOf<T>());
    }
    static const std::vector<Component*>& Items(const World& world) {
        return world.activeLists().Of(ActiveLists::SlotOf<T>());
    }
};

}  // namespace engine
