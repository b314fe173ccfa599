#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

class Material;
class Mesh;
class Scenode;

// Copies of meshes that never move, merged into a few meshes: one for each square of the ground
// `cellSize` wide (the first centred on the world's origin), holding one submesh per material. A
// row of identical roadside objects then costs a draw per material and square instead of a draw per
// part of every copy, and the squares still let the view leave out the far ones. Merged meshes are
// drawn at full detail.
class StaticBatch {
public:
    // One merged square: submesh i is drawn with material i.
    struct Cell {
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;
    };

    explicit StaticBatch(float cellSize) : _cellSize(cellSize) {}

    // Whether `root` and everything under it does nothing but show meshes: it has at least one
    // MeshRenderer, and no component other than MeshFilters and MeshRenderers without property
    // blocks. Only such a tree can be merged without any behaviour, collider or override missing
    // the objects it would have found.
    static bool OnlyShowsMeshes(const Scenode& root);

    // Adds the meshes of every MeshRenderer under `root` (its own included) as they stand in
    // their world, all in the square of the root's position so that one object stays whole.
    void Add(const Scenode& root);

    // The merged squares, in a fixed order of their place on the ground.
    std::vector<Cell> Build() const;

private:
    struct Gathered {
        std::vector<Vec3> vertices;
        std::vector<Vec3> normals;
        std::vector<Vec2> uv;
        std::vector<std::shared_ptr<Material>> materials;
        std::vector<std::vector<std::uint32_t>> triangles;  // one list per material

        std::vector<std::uint32_t>& TrianglesFor(const std::shared_ptr<Material>& material);
    };

    float _cellSize;
    std::map<std::pair<int, int>, Gathered> _cells;
};

}  // namespace engine
