#pragma once

#include "engine/shared/ListenerList.h"

namespace engine {

// Calls set up on a behaviour's field; Invoke makes each in order, an empty list does nothing.
template <class T = void>
class CallbackList {
public:
    using Function = typename ListenerList<T>::Function;
    ListenerId Add(Function fn) { return _calls.Register(std::move(fn)); }
    ListenerId Add(const Object& owner, Function fn) {
        return _calls.Register(owner, std::move(fn));
    }
    void Remove(ListenerId id) { _calls.Unregister(id); }
    void Invoke(T payload) { _calls.Call(payload); }
    std::size_t Count() const { return _calls.Count(); }

private:
    ListenerList<T> _calls;
};

template <>
class CallbackList<void> {
public:
    using Function = ListenerList<>::Function;
    ListenerId Add(Function fn) { return _calls.Register(std::move(fn)); }
    ListenerId Add(const Object& owner, Function fn) {
        return _calls.Register(owner, std::move(fn));
    }
    void Remove(ListenerId id) { _calls.Unregister(id); }
    void Invoke() { _calls.Call(); }
    std::size_t Count() const { return _calls.Count(); }

private:
    ListenerList<> _calls;
};

}  // namespace engine
