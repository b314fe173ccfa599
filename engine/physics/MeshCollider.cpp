/*
 * Turns a list of triangles into a Bullet mesh shape. SetTriangles checks and stores the arrays,
 * then calls Rebuild; CreateShape describes the stored arrays to Bullet without copying them. The
 * arrays must therefore stay in place and unchanged for as long as a shape built from them is in
 * use.
 */
#include "engine/physics/MeshCollider.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "Bullet reads vertices as packed floats");

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

bool MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error("MeshCollider: " + std::to_string(indices.size()) +
                   " indices do not make whole triangles");
        return false;
    }
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Log::Error("MeshCollider: index " + std::to_string(index) + " is past the " +
                       std::to_string(vertices.size()) + " vertices");
            return false;
        }
    }
    // Nothing reads the old arrays between here and the rebuild: steps do not run meanwhile.
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    Rebuild();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) {
    if (_indices.empty()) {
        return nullptr;
    }
    // Counts and strides tell Bullet how to walk the arrays: 12 indices give 4 triangles, each
    // starting 12 bytes after the one before.
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(_indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(_indices.data());
    mesh.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
    mesh.m_numVertices = static_cast<int>(_vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(_vertices.data());
    mesh.m_vertexStride = static_cast<int>(sizeof(Vec3));
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    _meshInterface = std::make_unique<btTriangleIndexVertexArray>();
    _meshInterface->addIndexedMesh(mesh, PHY_INTEGER);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(_meshInterface.get(), true);
    // Bullet applies the scale itself, so the stored vertices stay in local space; a scale that
    // differs from the shape's current one makes it rebuild its tree.
    shape->setLocalScaling(bullet::ToBt(scale));
    return shape;
}

Bounds MeshCollider::LocalBounds() const {
    // The bounds come from the vertices, not the triangles, so a vertex that no triangle uses
    // still widens them.
    if (_vertices.empty()) {
        return {center(), Vec3()};
    }
    return Bounds::Around(_vertices);
}

}  // namespace engine
