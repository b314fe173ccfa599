#pragma once

#include <mutex>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/Utility/SingletonRegistry.h"
#include "game/Utility/TypeName.h"

namespace Brevane {

// Gives a behaviour type T one shared instance in a World: found among the active objects, or
// made on a node of its own the first time it is asked for. Once the instance has been
// destroyed (or the World is going away) every later request gets none with a warning.
//
// T derives from Singleton<T>. The world has one scene that is never swapped out, so every
// node, the created one included, already lives as long as the game.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance(engine::World& world) {
        SingletonRegistry::State& state = SingletonRegistry::In(world).For(typeid(T));
        if (state.shuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> hold(state.lock);
        if (!state.instance) {
            state.instance = world.FindFirst<T>();
        }
        if (!state.instance) {
            engine::Scenode& node = world.CreateNode(TypeName<T>() + " (Singleton)");
            state.instance = &node.AddComponent<T>();
        }
        return static_cast<T*>(state.instance.Get());
    }

protected:
    void OnDestroy() override { SingletonRegistry::In(world()).For(typeid(T)).shuttingDown = true; }
};

}  // namespace Brevane
