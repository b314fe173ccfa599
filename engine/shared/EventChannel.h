#pragma once

#include "engine/shared/ListenerList.h"
#include "engine/shared/SharedAsset.h"

namespace engine {

// A shared event: Raise calls every registered listener in order.
template <class T = void>
class EventChannel : public SharedAsset {
public:
    using SharedAsset::SharedAsset;
    using Function = typename ListenerList<T>::Function;

    void Raise(T payload) { _listeners.Call(payload); }
    ListenerId Register(Function fn) { return _listeners.Register(std::move(fn)); }
    ListenerId Register(const Object& owner, Function fn) {
        return _listeners.Register(owner, std::move(fn));
    }
    void Unregister(ListenerId id) { _listeners.Unregister(id); }
    std::size_t ListenerCount() const { return _listeners.Count(); }

private:
    ListenerList<T> _listeners;
};

template <>
class EventChannel<void> : public SharedAsset {
public:
    using SharedAsset::SharedAsset;
    using Function = ListenerList<>::Function;

    void Raise() { _listeners.Call(); }
    ListenerId Register(Function fn) { return _listeners.Register(std::move(fn)); }
    ListenerId Register(const Object& owner, Function fn) {
        return _listeners.Register(owner, std::move(fn));
    }
    void Unregister(ListenerId id) { _listeners.Unregister(id); }
    std::size_t ListenerCount() const { return _listeners.Count(); }

private:
    ListenerList<> _listeners;
};

}  // namespace engine
