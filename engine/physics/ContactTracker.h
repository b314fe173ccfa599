#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/ContactPhase.h"

namespace engine {

class Collider;

// Turns the contacts seen in each step into begin, stay and end events: a pair begins when its
// shapes first touch (a contact point at or inside the surface), stays in every later step in
// which it still has contact points, and ends in the first step without any, so a resting
// contact that hovers around zero distance begins once. Pairs are known by their colliders, so
// rebuilding a Bullet object keeps its contacts.
class ContactTracker {
public:
    using Phase = ContactPhase;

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
    // Works out the pairs that began, stayed and ended in this step, in a stable order: by
    // pair, and within a step the ends after the begins and stays.
    void EndStep();

    struct Event {
        Phase phase = Phase::Begin;
        // An ended pair carries the last contact it had.
        Contact contact;
    };
    std::size_t eventCount() const { return _events.size(); }
    // The collider fields read null once one of the two has been forgotten.
    const Event& event(std::size_t index) const { return _events[index]; }

    // A collider that left the simulation: its pairs are dropped without an end (its node is
    // going away or being rebuilt) and its pending events are voided.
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
        Contact last;
    };

    std::vector<Seen> _seen;
    std::vector<Touching> _touching;  // sorted by key
    std::vector<Touching> _nextTouching;
    std::vector<Event> _events;
    std::vector<Event> _ends;  // collected apart so that they follow the step's other events
};

}  // namespace engine
