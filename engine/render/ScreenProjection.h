#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Matrix4.h"

namespace engine {

class Camera;

// Maps world points to the pixels of one camera's picture for a frame, with the camera's
// matrices worked out once. Segments are cut at the near plane first, so a line that runs
// past the camera still draws the part in front of it.
class ScreenProjection {
public:
    explicit ScreenProjection(const Camera& camera);

    // Pixels from the bottom-left corner in x and y; z is the depth along the camera's forward.
    Vec3 Project(const Vec3& world) const;
    float Depth(const Vec3& world) const;
    // The depth the GPU's depth test compares, from -1 at the near plane to 1 at the far one.
    float ClipDepth(const Vec3& world) const { return _viewProjection.MultiplyPoint(world).z; }
    // Cuts the segment to the part at or beyond the near plane; false when nothing is left.
    bool ClipToView(Vec3& from, Vec3& to) const;
    const Vec3& eye() const { return _position; }
    float nearPlane() const { return _near; }
    float height() const { return _height; }
    // Screen pixels that one world unit covers at `depth`.
    float PixelsPerUnitAt(float depth) const { return _pixelsPerUnitAtDepthOne / depth; }

private:
    Matrix4 _viewProjection;
    Vec3 _position;
    Vec3 _forward;
    float _near;
    float _width;
    float _height;
    float _pixelsPerUnitAtDepthOne;
};

}  // namespace engine
