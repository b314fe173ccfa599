/*
 * Finds layers by a scan from 0 up and gives an unknown name the lowest unused one from 1 up; a
 * name then keeps its layer, since none is freed.
 */
#include "engine/scene/Layers.h"

namespace engine {

int Layers::Find(const std::string& name) const {
    for (int i = 0; i < kCount; ++i) {
        if (_names[i] == name) {
            return i;
        }
    }
    return -1;
}

int Layers::NameToLayer(const std::string& name) {
    int existing = Find(name);
    if (existing >= 0 || name.empty()) {
        return existing;
    }
    for (int i = 1; i < kCount; ++i) {
        if (_names[i].empty()) {
            _names[i] = name;
            return i;
        }
    }
    return -1;
}

}  // namespace engine
