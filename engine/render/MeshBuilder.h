#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"

namespace engine {

// Assembles a solid from simple parts: surfaces of revolution, extruded outlines, boxes and
// spheres, each placed and bent afterwards by the caller. Triangles face outward (clockwise
// seen from outside). Points of a profile or outline whose neighbouring edges turn by more
// than `creaseDegrees` get a hard edge; elsewhere the surface is shaded smooth.
class MeshBuilder {
public:
    // Turns a profile (x = radius >= 0, y = height, listed from the bottom up) around the y
    // axis. A profile that starts and ends on the axis gives a closed solid.
    void AddRevolution(const std::vector<Vec2>& profile, int segments, float creaseDegrees = 35.0f);
    // A closed outline in the x-y plane (counter-clockwise, no self-crossing) pushed along z
    // from -halfDepth to +halfDepth; with a bevel the flat caps sit `bevel` further out,
    // inset by `bevel`.
    void AddExtrusion(const std::vector<Vec2>& outline, float halfDepth, float bevel = 0.0f,
                      float creaseDegrees = 50.0f);
    void AddBox(const Vec3& center, const Vec3& size);
    void AddSphere(const Vec3& center, float radius, int rings = 8, int segments = 16);

    int vertexCount() const { return static_cast<int>(_positions.size()); }
    // Moves every vertex from `firstVertex` on through `transform` or `bend`.
    void Transform(int firstVertex, const Matrix4& transform);
    void Deform(int firstVertex, const std::function<Vec3(const Vec3&)>& bend);

    // One submesh; normals from the triangles, bounds from the vertices.
    std::shared_ptr<Mesh> Build() const;

private:
    std::uint32_t AddVertex(const Vec3& position, const Vec2& uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Emits a cap polygon (ear clipping); `flip` turns it to face the other way.
    void AddPolygon(const std::vector<std::uint32_t>& ring, const std::vector<Vec2>& shape,
                    bool flip);

    std::vector<Vec3> _positions;
    std::vector<Vec2> _uv;
    std::vector<std::uint32_t> _indices;
};

}  // namespace engine
