/*
 * Stores a mesh's vertex streams and index lists and derives normals, bounds and the combined
 * index range from them. The setters move their argument in and bump the revision. Normals and
 * bounds are worked out from the data present at the call, so recalculate them after the setters.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
std::uint64_t NextMeshId() {
    // Atomic, so meshes constructed on different threads draw different numbers; starting at 1
    // leaves 0 unissued.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : _id(NextMeshId()) {}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    _vertices = std::move(vertices);
    Changed();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    _normals = std::move(normals);
    Changed();
}

void Mesh::SetUVs(std::vector<Vec2> uv) {
    _uv = std::move(uv);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    // A negative count means none; cast directly, it would become an enormous size.
    _subMeshes.resize(static_cast<std::size_t>(std::max(count, 0)));
    Changed();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) {
        throw std::out_of_range("Mesh::SetTriangles: negative submesh");
    }
    if (subMesh >= subMeshCount()) {
        // Submeshes skipped over stay empty: setting submesh 2 of a new mesh creates 0 and 1
        // without triangles.
        _subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    }
    _subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    Changed();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // A negative index turns into a huge one in the cast, so at() throws for it just as for one
    // past the end.
    return _subMeshes.at(static_cast<std::size_t>(subMesh));
}

std::uint32_t Mesh::GetIndexStart(int subMesh) const {
    std::size_t start = 0;
    // Submeshes of 6, 3 and 9 indices start at 0, 6 and 9.
    for (int i = 0; i < subMesh; ++i) {
        start += GetTriangles(i).size();
    }
    return static_cast<std::uint32_t>(start);
}

std::uint32_t Mesh::GetIndexCount(int subMesh) const {
    return static_cast<std::uint32_t>(GetTriangles(subMesh).size());
}

std::vector<std::uint32_t> Mesh::CombinedTriangles() const {
    std::vector<std::uint32_t> all;
    all.reserve(totalIndexCount());
    for (const auto& indices : _subMeshes) {
        all.insert(all.end(), indices.begin(), indices.end());
    }
    return all;
}

std::size_t Mesh::totalIndexCount() const {
    std::size_t total = 0;
    for (const auto& indices : _subMeshes) {
        total += indices.size();
    }
    return total;
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(_vertices.size());
    for (const auto& indices : _subMeshes) {
        // One or two indices left over at the end form no triangle and are ignored.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) {
                continue;
            }
            // The cross product's length is twice the area, which gives the weighting for free.
            Vec3 n = Vec3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            sums[a] += n;
            sums[b] += n;
            sums[c] += n;
        }
    }
    for (Vec3& n : sums) {
        Vec3 unit = n.Normalized();
        // The sum can also vanish where triangles have no area or face opposite ways and cancel
        // out.
        n = unit == Vec3::Zero() ? Vec3::Up() : unit;
    }
    _normals = std::move(sums);
    Changed();
}

void Mesh::RecalculateBounds() {
    _bounds = Bounds::Around(_vertices);
}

}  // namespace engine
