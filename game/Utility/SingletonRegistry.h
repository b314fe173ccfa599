#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace Brevane {

// What Singleton<T> keeps per type, held by the World it lives in: a new World starts every
// type afresh instead of inheriting the shut-down flag of one that went before.
class SingletonRegistry : public engine::WorldSystem {
public:
    struct State {
        bool shuttingDown = false;
        std::mutex lock;
        engine::Ref<engine::Behaviour> instance;
    };

    static SingletonRegistry& In(engine::World& world);
    State& For(std::type_index type);

private:
    std::map<std::type_index, std::unique_ptr<State>> _states;
};

}  // namespace Brevane
