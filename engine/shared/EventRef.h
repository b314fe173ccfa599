#pragma once

#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedVar.h"

namespace engine {

// A field naming either an event channel or the change notification of a shared variable;
// raising it raises whichever is named. Unset, it does nothing.
template <class T = void>
class EventRef {
public:
    EventRef() = default;
    EventRef(EventChannel<T>& channel) : _channel(&channel) {}
    EventRef(SharedVar<T>& variable) : _variable(&variable) {}

    bool IsSet() const { return _channel || _variable; }
    void Raise(T payload) {
        if (_channel) {
            _channel->Raise(payload);
        } else if (_variable) {
            _variable->RaiseChanged(payload);
        }
    }
    ListenerId Register(const Object& owner, typename ListenerList<T>::Function fn) {
        if (_channel) {
            return _channel->Register(owner, std::move(fn));
        }
        return _variable ? _variable->Register(owner, std::move(fn)) : 0;
    }
    void Unregister(ListenerId id) {
        if (_channel) {
            _channel->Unregister(id);
        } else if (_variable) {
            _variable->Unregister(id);
        }
    }

private:
    EventChannel<T>* _channel = nullptr;
    SharedVar<T>* _variable = nullptr;
};

// Without a payload only a channel can be named.
template <>
class EventRef<void> {
public:
    EventRef() = default;
    EventRef(EventChannel<void>& channel) : _channel(&channel) {}

    bool IsSet() const { return _channel != nullptr; }
    void Raise() {
        if (_channel) {
            _channel->Raise();
        }
    }
    ListenerId Register(const Object& owner, ListenerList<>::Function fn) {
        return _channel ? _channel->Register(owner, std::move(fn)) : 0;
    }
    void Unregister(ListenerId id) {
        if (_channel) {
            _channel->Unregister(id);
        }
    }

private:
    EventChannel<void>* _channel = nullptr;
};

}  // namespace engine
