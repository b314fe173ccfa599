/*
 * Turns boxes and lines into world-space primitives that gather in two lists until Clear. Both box
 * calls take their corners from BoxCorners, and the two index tables depend on its numbering.
 */
#include "engine/render/DebugDraw.h"

#include <cmath>

namespace engine {

namespace {
// Corner i of a box has x, y, z on the high side for bits 1, 2 and 4 of i.
constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                               {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Neighbours in a row differ by one bit, so the four corners go round the face without crossing:
// 0, 2, 3, 1 is the low z side.
constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                              {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
}  // namespace

void DebugDraw::Clear() {
    _lines.clear();
    _quads.clear();
}

void DebugDraw::DrawLine(const Vec3& from, const Vec3& to, const Color& color) {
    _lines.push_back({from, to, color});
}

std::array<Vec3, 8> DebugDraw::BoxCorners(const Matrix4& toWorld, const Vec3& center,
                                          const Vec3& size) {
    std::array<Vec3, 8> corners;
    const Vec3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Corner 5 is 4 + 1: high x, low y, high z. A box of size 2 around the origin puts it at
        // (1, -1, 1) before the transform.
        Vec3 local(center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                   center.z + ((i & 4) ? half.z : -half.z));
        corners[static_cast<std::size_t>(i)] = toWorld.MultiplyPoint(local);
    }
    return corners;
}

void DebugDraw::DrawWireBox(const Matrix4& toWorld, const Vec3& center, const Vec3& size,
                            const Color& color) {
    const std::array<Vec3, 8> corners = BoxCorners(toWorld, center, size);
    for (const auto& edge : kEdges) {
        DrawLine(corners[static_cast<std::size_t>(edge[0])],
                 corners[static_cast<std::size_t>(edge[1])], color);
    }
}

void DebugDraw::DrawSolidBox(const Matrix4& toWorld, const Vec3& center, const Vec3& size,
                             const Color& color) {
    const std::array<Vec3, 8> corners = BoxCorners(toWorld, center, size);
    const Vec3 middle = toWorld.MultiplyPoint(center);
    for (const auto& face : kFaces) {
        Quad quad{{}, {}, color};
        Vec3 faceMiddle;
        for (std::size_t k = 0; k < 4; ++k) {
            quad.corners[k] = corners[static_cast<std::size_t>(face[k])];
            faceMiddle += quad.corners[k] * 0.25f;
        }
        // Measured between transformed points, so it still leads away from the middle under a
        // mirroring matrix. It is not of unit length.
        quad.outward = faceMiddle - middle;
        _quads.push_back(quad);
    }
}

}  // namespace engine
