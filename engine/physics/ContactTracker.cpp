#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/Collider.h"

namespace engine {

void ContactTracker::See(const Contact& contact) {
    Contact ordered = contact;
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
    _begins.clear();
    std::size_t previous = 0;
    for (std::size_t i = 0; i < _seen.size(); ++i) {
        // The first of equal keys is the pair's deepest contact; the rest add nothing.
        if (i > 0 && _seen[i].key == _seen[i - 1].key) {
            continue;
        }
        const Seen& seen = _seen[i];
        while (previous < _touching.size() && _touching[previous].key < seen.key) {
            ++previous;
        }
        const bool wasTouching = previous < _touching.size() && _touching[previous].key == seen.key;
        if (!wasTouching && seen.contact.distance > 0.0f) {
            continue;
        }
        _nextTouching.push_back({seen.key, seen.contact.a, seen.contact.b});
        if (!wasTouching) {
            _begins.push_back(seen.contact);
        }
    }
    _touching.swap(_nextTouching);
}

void ContactTracker::Forget(const Collider& collider) {
    std::erase_if(_touching,
                  [&](const Touching& t) { return t.a == &collider || t.b == &collider; });
    for (Contact& contact : _begins) {
        if (contact.a == &collider || contact.b == &collider) {
            contact.a = nullptr;
            contact.b = nullptr;
        }
    }
}

}  // namespace engine
