#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

// A 4x4 matrix stored column by column, the layout the GPU takes without transposing; a new
// one is the identity.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    // Scale, then rotate, then move: the pose of a transform.
    static Matrix4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
    // What turns the normals of a mesh posed with this rotation and scale: the inverse
    // transpose of rotation-times-scale, which keeps them upright under squashing (a zero scale
    // flattens them along that axis instead of dividing by zero).
    static Matrix4 NormalTRS(const Quat& rotation, const Vec3& scale);
    // Clip space of a camera looking down -z of its eye space (GL convention), depth -1..1.
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane,
                               float farPlane);
    // Maps world space into the eye space of a camera that looks along its own +z: the inverse
    // of its pose with z mirrored, so that what lies ahead ends up at negative eye z.
    static Matrix4 CameraView(const Vec3& position, const Quat& rotation);

    Matrix4 operator*(const Matrix4& o) const;
    Vec3 MultiplyPoint(const Vec3& p) const;  // with the perspective divide
};

}  // namespace engine
