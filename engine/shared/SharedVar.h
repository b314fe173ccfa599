#pragma once

#include "engine/shared/ListenerList.h"
#include "engine/shared/SharedAsset.h"

namespace engine {

// A shared, named value. Writing it stores the value, then tells the change listeners.
template <class T>
class SharedVar : public SharedAsset {
public:
    using Function = typename ListenerList<T>::Function;

    explicit SharedVar(std::string name = {}, T initial = T{})
        : SharedAsset(std::move(name)), _value(std::move(initial)) {}

    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        T copy = _value;
        _changed.Call(copy);
    }
    // Tells the change listeners of `payload` without storing it.
    void RaiseChanged(T payload) { _changed.Call(payload); }

    ListenerId Register(Function fn) { return _changed.Register(std::move(fn)); }
    ListenerId Register(const Object& owner, Function fn) {
        return _changed.Register(owner, std::move(fn));
    }
    void Unregister(ListenerId id) { _changed.Unregister(id); }

private:
    T _value;
    ListenerList<T> _changed;
};

}  // namespace engine
