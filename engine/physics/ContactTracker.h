#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Vec3.h"

namespace engine {

class Collider;

// Turns the contacts seen in each step into begin events: a pair begins when its shapes first
// touch (a contact point at or inside the surface) and counts as touching until its contact
// points are all gone, so a resting contact that hovers around zero distance begins once.
// Pairs are known by their colliders, so rebuilding a Bullet object keeps its contacts.
class ContactTracker {
public:
    struct Contact {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;  // either collider is a trigger
        float distance = 0.0f;
        Vec3 point;
        Vec3 normalOnB;  // from b toward a
        Vec3 velocityA;
        Vec3 velocityB;
    };

    void BeginStep() { _seen.clear(); }
    // One contact manifold's deepest point; several for one pair are merged.
    void See(const Contact& contact);
    // Works out the pairs that began touching in this step, in a stable order.
    void EndStep();

    std::size_t beginCount() const { return _begins.size(); }
    // The collider fields read null once one of the two has been forgotten.
    const Contact& begin(std::size_t index) const { return _begins[index]; }

    // A collider that left the simulation: its pairs end and its pending begins are dropped.
    void Forget(const Collider& collider);
    std::size_t touchingCount() const { return _touching.size(); }

private:
    struct Key {
        std::uint64_t a;
        std::uint64_t b;
        auto operator<=>(const Key&) const = default;
    };
    struct Seen {
        Key key;
        Contact contact;
    };
    struct Touching {
        Key key;
        const Collider* a;
        const Collider* b;
    };

    std::vector<Seen> _seen;
    std::vector<Touching> _touching;  // sorted by key
    std::vector<Touching> _nextTouching;
    std::vector<Contact> _begins;
};

}  // namespace engine
