#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/Object.h"

namespace engine {

// Identifies a registered listener so that it can be removed; 0 is "none".
using ListenerId = unsigned long;

// Ordered listeners with payload Args. Calls happen in registration order; a listener may
// remove itself or others during a call without breaking it (removed ones are skipped), and
// listeners added during a call wait for the next one. A listener bound to an Object is
// dropped once that object is destroyed, so a channel never calls into a dead behaviour.
template <class... Args>
class ListenerList {
public:
    using Function = std::function<void(Args...)>;

    ListenerId Register(Function fn) { return Add(std::move(fn), {}, false); }
    ListenerId Register(const Object& owner, Function fn) {
        return Add(std::move(fn), owner.LifeToken(), true);
    }
    void Unregister(ListenerId id) {
        for (Entry& entry : _entries) {
            if (entry.id == id) {
                entry.removed = true;
            }
        }
        Prune();
    }
    void Clear() {
        for (Entry& entry : _entries) {
            entry.removed = true;
        }
        Prune();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& entry : _entries) {
            n += IsLive(entry) ? 1 : 0;
        }
        return n;
    }

    void Call(Args... args) {
        ++_callDepth;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A deque keeps this entry in place while the listener registers others.
            if (IsLive(_entries[i])) {
                _entries[i].fn(args...);
            }
        }
        --_callDepth;
        Prune();
    }

private:
    struct Entry {
        ListenerId id = 0;
        Function fn;
        std::weak_ptr<void> owner;
        bool owned = false;
        bool removed = false;
    };

    static bool IsLive(const Entry& entry) {
        return !entry.removed && !(entry.owned && entry.owner.expired());
    }
    ListenerId Add(Function fn, std::weak_ptr<void> owner, bool owned) {
        ListenerId id = _nextId++;
        _entries.push_back({id, std::move(fn), std::move(owner), owned, false});
        return id;
    }
    void Prune() {
        if (_callDepth == 0) {
            std::erase_if(_entries, [](const Entry& e) { return !IsLive(e); });
        }
    }

    std::deque<Entry> _entries;
    ListenerId _nextId = 1;
    int _callDepth = 0;
};

}  // namespace engine
