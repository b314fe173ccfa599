#pragma once

#include "engine/shared/SharedVar.h"

namespace engine {

// A field that is either an inline constant or a shared variable, chosen by `useConstant`.
template <class T>
class ValueRef {
public:
    ValueRef() = default;
    explicit ValueRef(T constant) : useConstant(true), constantValue(std::move(constant)) {}
    explicit ValueRef(SharedVar<T>& shared) : useConstant(false), variable(&shared) {}

    const T& Value() const { return useConstant ? constantValue : variable->Value(); }
    void SetValue(T value) {
        if (useConstant) {
            constantValue = std::move(value);
        } else {
            variable->SetValue(std::move(value));
        }
    }

    bool useConstant = true;
    T constantValue{};
    SharedVar<T>* variable = nullptr;
};

}  // namespace engine
