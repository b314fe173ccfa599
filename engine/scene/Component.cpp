/*
 * Works out whether a component is active from its own flag and its node, and calls the enable and
 * disable hooks only when that answer changes.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::transform() const {
    return _node->transform();
}

World& Component::world() const {
    return _node->world();
}

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    RefreshActivity();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _node->activeInHierarchy();
}

void Component::RefreshActivity() {
    if (!_created) {
        return;
    }
    bool shouldBeActive = isActiveAndEnabled() && !_node->isDestroyed();
    if (shouldBeActive == _active) {
        return;
    }
    // Set before the hooks run, so that an OnEnable that disables its own component is seen as a
    // change and gets its OnDisable.
    _active = shouldBeActive;
    if (_active) {
        _node->world().ComponentEnabled(*this);
        OnEnable();
    } else {
        OnDisable();
        _node->world().ComponentDisabled(*this);
    }
}

}  // namespace engine
