#pragma once

#include "engine/shared/ListenerList.h"
#include "engine/shared/SharedAsset.h"

namespace engine {

namespace detail {
// A named list of listeners raised with Args; EventChannel<T> and EventChannel<void> are it.
template <class... Args>
class Channel : public SharedAsset {
public:
    using SharedAsset::SharedAsset;
    using Function = typename ListenerList<Args...>::Function;

    void Raise(Args... payload) { _listeners.Call(payload...); }
    ListenerId Register(Function fn) { return _listeners.Register(std::move(fn)); }
    ListenerId Register(const Object& owner, Function fn) {
        return _listeners.Register(owner, std::move(fn));
    }
    void Unregister(ListenerId id) { _listeners.Unregister(id); }
    std::size_t ListenerCount() const { return _listeners.Count(); }

private:
    ListenerList<Args...> _listeners;
};
}  // namespace detail

// A shared event: Raise calls every registered listener in order.
template <class T = void>
class EventChannel : public detail::Channel<T> {
public:
    using detail::Channel<T>::Channel;
};

template <>
class EventChannel<void> : public detail::Channel<> {
public:
    using detail::Channel<>::Channel;
};

}  // namespace engine
