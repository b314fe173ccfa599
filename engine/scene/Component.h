#pragma once

#include "engine/scene/Object.h"

namespace engine {

class Behaviour;
class Scenode;
class Transform;
class World;

// Something attached to a Scenode. The World calls the lifecycle hooks; a component that is
// disabled, or sits on an inactive branch, is not active and gets no calls but OnDestroy.
class Component : public Object {
public:
    ~Component() override = default;

    Scenode& node() const { return *_node; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class Scenode;

    // Moves the component to the state its flags and its node's activity call for.
    void RefreshActivity();

    Scenode* _node = nullptr;
    // Itself where it is a Behaviour, found once when it is added: contacts are dispatched to
    // every component of a node in every step, too often to ask its type each time.
    Behaviour* _behaviour = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _active = false;  // OnEnable has run without a matching OnDisable
};

}  // namespace engine
