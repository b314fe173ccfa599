#pragma once

namespace Brevane {

// Four floats, for values that are not a colour or a rotation.
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr bool operator==(const Vec4&) const = default;
};

}  // namespace Brevane
