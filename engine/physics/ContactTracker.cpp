/*
 * Finds what changed between two steps by walking two lists side by side, both sorted by the
 * serials of the colliders. See collects contacts, EndStep sorts and merges them, and the pairs it
 * leaves in _touching are what the next step is compared with. BeginStep must come before a step's
 * first See, since EndStep does not empty _seen.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/Collider.h"

namespace engine {

void ContactTracker::See(const Contact& contact) {
    Contact ordered = contact;
    // The lower serial goes first, so a pair reported either way round gets one key. The normal
    // runs from b toward a and has to flip with the swap.
    if (ordered.a->serial() > ordered.b->serial()) {
        std::swap(ordered.a, ordered.b);
        std::swap(ordered.velocityA, ordered.velocityB);
        ordered.normalOnB = -ordered.normalOnB;
    }
    _seen.push_back({{ordered.a->serial(), ordered.b->serial()}, ordered});
}

void ContactTracker::EndStep() {
    std::sort(_seen.begin(), _seen.end(), [](const Seen& l, const Seen& r) {
        return l.key < r.key || (l.key == r.key && l.contact.distance < r.contact.distance);
    });
    _nextTouching.clear();
    _events.clear();
    _ends.clear();
    std::size_t previous = 0;
    for (std::size_t i = 0; i < _seen.size(); ++i) {
        // The first of equal keys is the pair's deepest contact; the rest add nothing.
        if (i > 0 && _seen[i].key == _seen[i - 1].key) {
            continue;
        }
        const Seen& seen = _seen[i];
        // Old pairs with smaller keys were not seen again. With (1,2) and (3,4) touching and only
        // (3,4) seen, (1,2) ends here and (3,4) stays.
        while (previous < _touching.size() && _touching[previous].key < seen.key) {
            _ends.push_back({Phase::End, _touching[previous].last});
            ++previous;
        }
        const bool wasTouching = previous < _touching.size() && _touching[previous].key == seen.key;
        if (wasTouching) {
            ++previous;
        } else if (seen.contact.distance > 0.0f) {
            // A gap of 0.01 does not begin a new pair, though a pair already touching would stay
            // at that distance.
            continue;
        }
        _nextTouching.push_back({seen.key, seen.contact});
        _events.push_back({wasTouching ? Phase::Stay : Phase::Begin, seen.contact});
    }
    // Old pairs past the last seen key have ended as well.
    for (; previous < _touching.size(); ++previous) {
        _ends.push_back({Phase::End, _touching[previous].last});
    }
    // Ends go last, so a behaviour hears every begin and stay of the step before any end.
    _events.insert(_events.end(), _ends.begin(), _ends.end());
    _touching.swap(_nextTouching);
}

void ContactTracker::Forget(const Collider& collider) {
    // Erasing keeps the order of the rest, which the merge in EndStep relies on.
    std::erase_if(_touching, [&](const Touching& t) {
        return t.last.a == &collider || t.last.b == &collider;
    });
    // Events are blanked and not erased, so the count and indexes hold for a caller walking
    // through them.
    for (Event& event : _events) {
        if (event.contact.a == &collider || event.contact.b == &collider) {
            event.contact.a = nullptr;
            event.contact.b = nullptr;
        }
    }
}

}  // namespace engine
