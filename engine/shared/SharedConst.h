/*
 * Holds one named value that is fixed at construction and then read by const reference; it has no
 * setter or listeners.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/shared/SharedAsset.h"

namespace engine {

// A shared read-only value.
template <class T>
class SharedConst : public SharedAsset {
public:
    explicit SharedConst(std::string name = {}, T value = T{})
        : SharedAsset(std::move(name)), _value(std::move(value)) {}
    const T& Value() const { return _value; }

private:
    T _value;
};

}  // namespace engine
