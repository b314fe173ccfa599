/*
 * Keeps the scene tree consistent while it changes. Activity flows from a parent down to its
 * components and children, and re-parenting updates both child lists, the transform and the
 * activity together. A new component is stored here, then handed to the World, which decides when
 * it is created.
 */
#include "engine/scene/Scenode.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

Scenode::Scenode(World& world, std::string name)
    : _world(world), _name(std::move(name)), _transform(*this) {}

Scenode::~Scenode() = default;

void Scenode::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshHierarchyActivity(_parent ? _parent->_activeInHierarchy : true);
}

void Scenode::RefreshHierarchyActivity(bool parentActive) {
    bool nowActive = parentActive && _activeSelf;
    // An unchanged result ends the walk, since the subtree depends on this node only through this
    // flag: a node switched off itself stays false when its parent turns active.
    if (nowActive == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = nowActive;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _components[i]->RefreshActivity();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->RefreshHierarchyActivity(nowActive);
    }
}

Scenode* Scenode::Find(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Scenode* child : _children) {
        if (child->_name == head) {
            // Only the first child of a given name is searched: for "a/b", a second "a" that holds
            // the "b" is not tried.
            return slash == std::string::npos ? child : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

bool Scenode::IsDescendantOf(const Scenode& ancestor) const {
    for (const Scenode* node = _parent; node; node = node->_parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

void Scenode::SetParent(Scenode* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this || (parent && parent->IsDescendantOf(*this))) {
        return;
    }
    // Read before the links change, because afterwards the pose would follow the new parent. Scale
    // is not carried over.
    Vec3 worldPosition = _transform.position();
    Quat worldRotation = _transform.rotation();
    if (_parent) {
        std::erase(_parent->_children, this);
    }
    _parent = parent;
    if (_parent) {
        _parent->_children.push_back(this);
    }
    _transform.MarkWorldDirty();
    if (worldPositionStays) {
        _transform.setPosition(worldPosition);
        _transform.setRotation(worldRotation);
    }
    RefreshHierarchyActivity(_parent ? _parent->_activeInHierarchy : true);
}

void Scenode::AttachComponent(std::unique_ptr<Component> component) {
    // Node and list entry are set before the World is told, as it may run OnCreate at once.
    component->_node = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    _world.ComponentAdded(ref);
}

}  // namespace engine
