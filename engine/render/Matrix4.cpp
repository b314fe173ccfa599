/*
 * Builds the matrices that pose meshes, turn their normals and project them for a camera, and
 * combines and applies them. Each builder starts from the identity and overwrites the cells it
 * needs by row and column, so the storage order stays inside `at`. In a product the right-hand
 * matrix acts on a point first.
 */
#include "engine/render/Matrix4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4 Matrix4::TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const Vec3 axes[3] = {rotation * Vec3(scale.x, 0, 0), rotation * Vec3(0, scale.y, 0),
                          rotation * Vec3(0, 0, scale.z)};
    Matrix4 r;
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

Matrix4 Matrix4::NormalTRS(const Quat& rotation, const Vec3& scale) {
    // For rotation R and scale S the inverse transpose of R * S is R * inverse(S), so TRS can be
    // reused with reciprocals: a scale of 2 becomes 0.5.
    const auto inverse = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return TRS(Vec3(), rotation, Vec3(inverse(scale.x), inverse(scale.y), inverse(scale.z)));
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearPlane,
                             float farPlane) {
    // Dividing by 360 instead of 180 halves the angle as well: 90 degrees gives tan(45 degrees) =
    // 1, so f is 1.
    float f = 1.0f / std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.0f);
    Matrix4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // With near 1 and far 3 the two cells are -2 and -3: eye z -1 gives (2 - 3) / 1 = -1, and eye
    // z -3 gives (6 - 3) / 3 = 1.
    r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.at(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    r.at(3, 2) = -1.0f;
    // Clears the identity's 1, so that w is exactly the distance ahead, -z.
    r.at(3, 3) = 0.0f;
    return r;
}

Matrix4 Matrix4::CameraView(const Vec3& position, const Quat& rotation) {
    // The rows of an inverse rotation are the camera's axes in world space.
    const Vec3 axes[3] = {rotation * Vec3::Right(), rotation * Vec3::Up(),
                          -(rotation * Vec3::Forward())};
    Matrix4 r;
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = axes[row].x;
        r.at(row, 1) = axes[row].y;
        r.at(row, 2) = axes[row].z;
        // Makes the camera's own position land on the origin.
        r.at(row, 3) = -Vec3::Dot(axes[row], position);
    }
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += at(row, k) * o.at(k, c);
            }
            r.at(row, c) = sum;
        }
    }
    return r;
}

Vec3 Matrix4::MultiplyPoint(const Vec3& p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    return w != 0.0f ? Vec3(x / w, y / w, z / w) : Vec3(x, y, z);
}

}  // namespace engine
