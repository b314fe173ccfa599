#pragma once

#include <string>
#include <typeinfo>

namespace Brevane {

// The full, readable name of a type ("Brevane::Utility::BetterCoroutine"), for log lines and
// node names.
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return ReadableTypeName(typeid(T));
}

}  // namespace Brevane
