/*
 * Defines the unit a scene is built from: a named node with a transform, an activity state and a
 * list of components found by type. Links to parent and children are plain pointers, because the
 * World holds the nodes and ends them. The search templates share one dynamic_cast lookup per node
 * and differ in the direction they walk. The World is a friend, as it keeps the slot number and
 * the destruction flag up to date.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

// A node of the scene: name, tag, layer, active flag, transform, children and components.
// The World owns every Scenode; a Scenode owns its components.
class Scenode : public Object {
public:
    Scenode(World& world, std::string name);
    ~Scenode() override;

    World& world() const { return _world; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void setLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // True from the moment Destroy was asked for.
    bool isDestroyed() const { return _destroyPending; }

    Scenode* parent() const { return _parent; }
    const std::vector<Scenode*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    // Throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value and
    // throws too.
    Scenode* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    // Direct child by name, or a path of names separated by '/'.
    Scenode* Find(const std::string& path) const;
    // A null parent makes the node a root. A request to go under itself or a descendant is
    // ignored, which keeps the tree free of cycles. Keeping the world position keeps the rotation
    // too, but not the scale.
    void SetParent(Scenode* parent, bool worldPositionStays = true);
    bool IsDescendantOf(const Scenode& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // Components on this node and its descendants, depth-first, the node itself first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class World;

    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshHierarchyActivity(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World& _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    // Slot in the World's node list, set by CreateNode and renumbered by Compact; DestroyTree
    // empties the slot through it.
    std::size_t _index = 0;
    Transform _transform;
    Scenode* _parent = nullptr;
    std::vector<Scenode*> _children;
    // Declared last, so destroyed first, while the node's other members still exist.
    std::vector<std::unique_ptr<Component>> _components;
};

// The component lives on the heap, so the reference holds when the list grows. Outside a build
// OnCreate has already run on return; inside one it waits until the outermost build ends.
template <class T, class... Args>
T& Scenode::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

// Tries components in the order they were attached. T may be a base class, and an inactive
// component counts too.
template <class T>
T* Scenode::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
void Scenode::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive node has no active descendants, so the whole branch can be skipped.
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) {
                return;
            }
        }
    }
    for (Scenode* child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        // Relies on the list being empty at the start; GetComponentInChildren passes a fresh one.
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* Scenode::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
void Scenode::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren(out, includeInactive, false);
}

// Starts at the node itself and ignores activity; null when even the root has no match.
template <class T>
T* Scenode::GetComponentInParent() const {
    for (const Scenode* node = this; node; node = node->_parent) {
        if (T* found = node->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
