#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// Triangles on the CPU side: vertex streams (positions, normals, texture coordinates) and one
// 32-bit index list per submesh. The submeshes lie one after the other in a single index
// range, which is how the GPU copy stores them. Every change bumps `revision`, so whoever keeps
// a GPU copy knows when to upload again.
//
// Front faces wind clockwise seen from the front: the normal of triangle (a, b, c) is
// Cross(b - a, c - a) and points at the viewer.
class Mesh {
public:
    Mesh();

    const std::vector<Vec3>& vertices() const { return _vertices; }
    const std::vector<Vec3>& normals() const { return _normals; }
    const std::vector<Vec2>& uv() const { return _uv; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    void SetVertices(std::vector<Vec3> vertices);
    void SetNormals(std::vector<Vec3> normals);
    void SetUVs(std::vector<Vec2> uv);

    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Grows with empty submeshes or drops the last ones.
    void SetSubMeshCount(int count);
    // Replaces the triangles of one submesh (three indices each), adding submeshes up to it.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;
    // Where a submesh starts in the combined index range, and how many indices it has.
    std::uint32_t GetIndexStart(int subMesh) const;
    std::uint32_t GetIndexCount(int subMesh) const;
    // All submeshes' indices in order, as the GPU copy holds them.
    std::vector<std::uint32_t> CombinedTriangles() const;
    std::size_t totalIndexCount() const;

    // Area-weighted average of the normals of the triangles around each vertex; a vertex that
    // no triangle uses gets (0, 1, 0) so that lighting it stays defined.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return _bounds; }

    // A coarser stand-in drawn instead of this mesh where it looks small on screen: the same
    // submeshes in the same order, so the same materials fit it. Null: this mesh at any size.
    // The stand-in may have one of its own, drawn where the mesh looks smaller still.
    void SetFarDetail(std::shared_ptr<Mesh> mesh) { _farDetail = std::move(mesh); }
    const std::shared_ptr<Mesh>& farDetail() const { return _farDetail; }

    // Unique for the life of the process, so a GPU cache keyed by it never confuses two meshes.
    std::uint64_t id() const { return _id; }
    std::uint64_t revision() const { return _revision; }

private:
    void Changed() { ++_revision; }

    std::vector<Vec3> _vertices;
    std::vector<Vec3> _normals;
    std::vector<Vec2> _uv;
    std::vector<std::vector<std::uint32_t>> _subMeshes;
    Bounds _bounds;
    std::uint64_t _id;
    std::uint64_t _revision = 0;
    std::shared_ptr<Mesh> _farDetail;
};

}  // namespace engine
