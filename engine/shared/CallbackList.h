#pragma once

#include "engine/shared/ListenerList.h"

namespace engine {

namespace detail {
template <class... Args>
class Calls {
public:
    using Function = typename ListenerList<Args...>::Function;
    ListenerId Add(Function fn) { return _calls.Register(std::move(fn)); }
    ListenerId Add(const Object& owner, Function fn) {
        return _calls.Register(owner, std::move(fn));
    }
    void Remove(ListenerId id) { _calls.Unregister(id); }
    void Invoke(Args... payload) { _calls.Call(payload...); }
    std::size_t Count() const { return _calls.Count(); }

private:
    ListenerList<Args...> _calls;
};
}  // namespace detail

// Calls set up on a behaviour's field; Invoke makes each in order, an empty list does nothing.
template <class T = void>
class CallbackList : public detail::Calls<T> {};

template <>
class CallbackList<void> : public detail::Calls<> {};

}  // namespace engine
