/*
 * Plain value arithmetic for 2D vectors: operators return new values, and the compound forms are
 * built on them so each formula stands in one place. Lengths are in the units of the components.
 */
#pragma once

#include <cmath>

namespace engine {

// Screen positions and 2D offsets; 32-bit floats throughout so results match on every platform.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Compares the components exactly, with no tolerance for rounding.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        float m = Magnitude();
        // Too short a vector gives exact zero, which also avoids dividing by zero.
        return m > 0.00001f ? *this / m : Vec2{};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};

// Lets the scalar stand on the left as well.
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace engine
