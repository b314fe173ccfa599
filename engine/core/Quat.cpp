/*
 * Builds rotations from angles, a view direction or a pair of directions, combines them, and reads
 * Euler angles back. Angles are degrees at the interface and radians inside. The vector formulas
 * hold for unit quaternions only, so results built from unnormalised parts pass through
 * Normalized(), and directions too short to use give the identity or a zero vector.
 */
#include "engine/core/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The three vectors must be unit length and perpendicular, with right = up x fwd. Each branch
// solves first for a component that is well away from zero, since s is four times that component
// and divides the others. No turn gives trace 3, s = 4 and w = 1; a half turn about y gives trace
// -1, takes the m11 branch and gets y = 1.
Quat FromBasis(const Vec3& right, const Vec3& up, const Vec3& fwd) {
    // Columns of the rotation matrix are the basis vectors.
    float m00 = right.x, m01 = up.x, m02 = fwd.x;
    float m10 = right.y, m11 = up.y, m12 = fwd.y;
    float m20 = right.z, m21 = up.z, m22 = fwd.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    if (n == Vec3::Zero()) {
        return Identity();
    }
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts on a vector first; EulerAngles() undoes exactly this order.
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
           AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.Normalized();
    if (f == Vec3::Zero()) {
        return Identity();
    }
    // Normalised because `up` need not be perpendicular to f; it comes out zero when the two are
    // parallel.
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r == Vec3::Zero()) {
        // Looking straight along `up`: no roll is preferred, so take the shortest turn.
        return FromToRotation(Vec3::Forward(), f);
    }
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) {
        return Identity();
    }
    // Opposite directions have no cross product to turn about, so any axis perpendicular to a
    // serves; when a lies along x, the cross with Right vanishes and Up is used instead.
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) {
            axis = Vec3::Cross(Vec3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // Normalising (sin, 1 + cos) halves the angle without trigonometry: for 90 degrees both parts
    // are 1 and become 0.707, the sine and cosine of 45.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& bIn, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quat b = bIn;
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close together, sin(theta) nears zero and the division below would lose precision, so a
    // straight blend is used.
    if (d > 0.9995f) {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(const Quat& a, const Quat& b) {
    // The cap keeps rounding from pushing acos outside its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * conjugate(q) into two cross products; needs a unit quaternion.
Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 0.00001f ? Quat{x / m, y / m, z / m, w / m} : Identity();
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): yaw about y, pitch about x, roll about z.
    float sinPitch = 2.0f * (w * x - y * z);
    // Rounding can carry the sine past 1, where asin gives NaN, so it settles on 90 degrees.
    float pitch = std::fabs(sinPitch) >= 1.0f ? std::copysign(90.0f, sinPitch)
                                              : std::asin(sinPitch) * kRadToDeg;
    float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    // Brings negative angles into 0 to 360: -90 becomes 270.
    auto wrap = [](float a) { return a < 0.0f ? a + 360.0f : a; };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace engine
