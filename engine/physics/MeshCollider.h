#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

// A triangle mesh, for surfaces such as a track. It never joins a body's dynamics: without a
// body it is static, under one it follows as a kinematic object.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Takes the triangles (three indices each, into `vertices`, in the node's local space).
    // Refused with an error line, keeping the previous triangles, when an index is out of range
    // or the index count is not a multiple of three.
    bool SetTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    Bounds LocalBounds() const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) override;
    bool CanJoinBody() const override { return false; }

private:
    std::vector<Vec3> _vertices;
    std::vector<std::uint32_t> _indices;
    // Bullet reads the triangles in place through this while the shape lives.
    std::unique_ptr<btTriangleIndexVertexArray> _meshInterface;
};

}  // namespace engine
