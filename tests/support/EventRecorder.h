#pragma once

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scenode.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedVar.h"

// Records every raise of the channels (and change notifications of the variables) it watches,
// in the order they happened, with the payload written out and the frame it came in. The
// listeners are bound to the recorder, so a recorder may die before the channels it watched.
class EventRecorder : public engine::Object {
public:
    struct Entry {
        std::string channel;
        std::string payload;  // empty for channels without one
        long frame = -1;      // -1 without a clock
    };

    EventRecorder() = default;
    // Stamps each entry with the clock's frame count.
    explicit EventRecorder(const engine::Time& time) : _time(&time) {}

    void Watch(engine::EventChannel<>& channel, std::string name) {
        channel.Register(*this, [this, name] { Add(name, {}); });
    }
    template <class T>
    void Watch(engine::EventChannel<T>& channel, std::string name) {
        channel.Register(*this, [this, name](T payload) { Add(name, Describe(payload)); });
    }
    template <class T>
    void Watch(engine::SharedVar<T>& variable, std::string name) {
        variable.Register(*this, [this, name](T payload) { Add(name, Describe(payload)); });
    }

    const std::vector<Entry>& entries() const { return _entries; }
    int Count(const std::string& channel) const {
        return static_cast<int>(
            std::count_if(_entries.begin(), _entries.end(),
                          [&](const Entry& e) { return e.channel == channel; }));
    }
    // Channel names in raise order, optionally followed by "(payload)".
    std::vector<std::string> Sequence(bool withPayload = false) const {
        std::vector<std::string> names;
        for (const Entry& e : _entries) {
            names.push_back(withPayload && !e.payload.empty() ? e.channel + "(" + e.payload + ")"
                                                              : e.channel);
        }
        return names;
    }
    void Clear() { _entries.clear(); }

    // Payloads the recorder knows how to write; anything else records as "?".
    template <class T>
    static std::string Describe(const T& value) {
        std::ostringstream out;
        if constexpr (std::is_same_v<T, bool>) {
            out << (value ? "true" : "false");
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            out << +static_cast<std::conditional_t<std::is_enum_v<T>, long, T>>(value);
        } else if constexpr (std::is_same_v<T, engine::Vec2>) {
            out << value.x << "," << value.y;
        } else if constexpr (std::is_same_v<T, engine::Vec3>) {
            out << value.x << "," << value.y << "," << value.z;
        } else if constexpr (std::is_pointer_v<T>) {
            if constexpr (requires { value->node().name(); }) {
                out << (value ? value->node().name() : std::string("null"));
            } else if constexpr (requires { value->name(); }) {
                out << (value ? value->name() : std::string("null"));
            } else {
                out << "?";
            }
        } else if constexpr (requires { value.node().name(); }) {
            out << value.node().name();
        } else {
            out << "?";
        }
        return out.str();
    }

private:
    void Add(const std::string& channel, std::string payload) {
        _entries.push_back({channel, std::move(payload), _time ? _time->frameCount() : -1});
    }

    const engine::Time* _time = nullptr;
    std::vector<Entry> _entries;
};
