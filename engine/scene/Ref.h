/*
 * Pairs a plain pointer with a weak hold on the target's life token, and hands the pointer out
 * only while that token lives; it does not keep the target alive.
 */
#pragma once

#include <memory>

namespace engine {

// A reference that reads as missing (null) once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _life(target ? target->LifeToken() : std::weak_ptr<void>()) {}
    Ref(T& target) : Ref(&target) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    // Null when the target is missing, so test the Ref before using -> or *.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsMissing() const { return Get() == nullptr; }
    // Two missing references are equal, whatever they once pointed at.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::weak_ptr<void> _life;
};

}  // namespace engine
