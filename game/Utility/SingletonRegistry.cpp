/*
 * Creates the world's registry and each type's state on first request, then returns the same ones
 * on later requests.
 */
#include "game/Utility/SingletonRegistry.h"

#include "engine/scene/World.h"

namespace Brevane {

SingletonRegistry& SingletonRegistry::In(engine::World& world) {
    if (auto* registry = world.GetSystem<SingletonRegistry>()) {
        return *registry;
    }
    return world.AddSystem<SingletonRegistry>();
}

SingletonRegistry::State& SingletonRegistry::For(std::type_index type) {
    // For a type not seen before, the map's operator[] inserts a null pointer, which the check
    // below fills.
    std::unique_ptr<State>& state = _states[type];
    if (!state) {
        state = std::make_unique<State>();
    }
    return *state;
}

}  // namespace Brevane
