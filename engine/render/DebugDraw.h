#pragma once

#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/Matrix4.h"

namespace engine {

// The editor guides of one frame: world-space lines and solid quads that behaviours add when
// guides are shown (Behaviour::OnDrawGuides). The renderer draws them over the scene, so a
// guide inside a mesh still shows. Cleared before every collection; the vectors keep their
// capacity, so a steady frame allocates nothing.
class DebugDraw {
public:
    struct Line {
        Vec3 from;
        Vec3 to;
        Color color;
    };
    struct Quad {
        std::array<Vec3, 4> corners;  // in order around the quad
        Vec3 outward;                 // the side it is seen from
        Color color;
    };

    void Clear();

    void DrawLine(const Vec3& from, const Vec3& to, const Color& color);
    // The twelve edges of a box of `size` around `center`, both in the space `toWorld` maps.
    void DrawWireBox(const Matrix4& toWorld, const Vec3& center, const Vec3& size,
                     const Color& color);
    // The six faces of such a box.
    void DrawSolidBox(const Matrix4& toWorld, const Vec3& center, const Vec3& size,
                      const Color& color);

    const std::vector<Line>& lines() const { return _lines; }
    const std::vector<Quad>& quads() const { return _quads; }

private:
    static std::array<Vec3, 8> BoxCorners(const Matrix4& toWorld, const Vec3& center,
                                          const Vec3& size);

    std::vector<Line> _lines;
    std::vector<Quad> _quads;
};

}  // namespace engine
