#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/shared/SharedAsset.h"

namespace engine {

// The game's shared assets by type and name: the first Get makes the asset, later ones find
// it, so two parts of the composition naming the same asset reach the same object.
class AssetRegistry {
public:
    // `args` make the asset the first time (a constant's value, say) and are ignored after.
    template <class A, class... Args>
    A& Get(const std::string& name, Args&&... args) {
        auto key = std::make_pair(std::type_index(typeid(A)), name);
        auto it = _assets.find(key);
        if (it == _assets.end()) {
            it = _assets.emplace(key, std::make_unique<A>(name, std::forward<Args>(args)...)).first;
        }
        return static_cast<A&>(*it->second);
    }
    template <class A>
    A* Find(const std::string& name) const {
        auto it = _assets.find(std::make_pair(std::type_index(typeid(A)), name));
        return it == _assets.end() ? nullptr : static_cast<A*>(it->second.get());
    }

    // The first asset of type A in name order, or null.
    template <class A>
    A* FindFirst() const {
        auto it = _assets.lower_bound(std::make_pair(std::type_index(typeid(A)), std::string()));
        if (it == _assets.end() || it->first.first != std::type_index(typeid(A))) {
            return nullptr;
        }
        return static_cast<A*>(it->second.get());
    }

private:
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<SharedAsset>> _assets;
};

}  // namespace engine
