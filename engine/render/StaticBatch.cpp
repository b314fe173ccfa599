/*
 * Bakes the meshes of still objects into one mesh per ground square. Add picks the square from the
 * root's position, moves every vertex into world space and appends it to that square's lists, with
 * triangles sorted by material; Build then makes a Mesh of each square that has a material. Poses
 * are read during Add, so later moves do not show. Add does not call OnlyShowsMeshes itself.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenode.h"

namespace engine {

namespace {

// Walks the tree depth first and stops at the first component that rules merging out. A tree
// without renderers passes too, which is why `anyRenderer` is reported separately.
bool OnlyShowsMeshesBelow(const Scenode& node, bool& anyRenderer) {
    for (const auto& component : node.components()) {
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            if (!renderer->propertyBlock().isEmpty()) {
                return false;
            }
            anyRenderer = true;
        } else if (!dynamic_cast<const MeshFilter*>(component.get())) {
            return false;
        }
    }
    return std::all_of(
        node.children().begin(), node.children().end(),
        [&anyRenderer](const Scenode* child) { return OnlyShowsMeshesBelow(*child, anyRenderer); });
}

}  // namespace

bool StaticBatch::OnlyShowsMeshes(const Scenode& root) {
    bool anyRenderer = false;
    return OnlyShowsMeshesBelow(root, anyRenderer) && anyRenderer;
}

// Materials are matched by pointer, so two equal but separate ones get a submesh each. The
// returned reference holds only until another new material is added, which may move the lists.
std::vector<std::uint32_t>& StaticBatch::Gathered::TrianglesFor(
    const std::shared_ptr<Material>& material) {
    const auto found = std::find(materials.begin(), materials.end(), material);
    if (found != materials.end()) {
        return triangles[static_cast<std::size_t>(found - materials.begin())];
    }
    materials.push_back(material);
    return triangles.emplace_back();
}

void StaticBatch::Add(const Scenode& root) {
    // Centred on the origin, so that objects on either side of a line through it (a track's
    // start) do not fall into two squares.
    const Vec3 at = root.transform().position() / _cellSize + Vec3(0.5f, 0.0f, 0.5f);
    // Floor rather than a plain cast keeps squares equally wide below zero. With a cell size of
    // 40, x = -15 gives 0.125 and square 0; x = -25 gives -0.125 and square -1, where a cast would
    // give 0.
    Gathered& cell =
        _cells[{static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.z))}];
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers);
    for (const MeshRenderer* renderer : renderers) {
        const MeshFilter* filter = renderer->filter();
        if (!filter || !filter->mesh()) {
            continue;
        }
        const Mesh& mesh = *filter->mesh();
        const Transform& t = renderer->transform();
        const Vec3 scale = t.lossyScale();
        const Matrix4 place = Matrix4::TRS(t.position(), t.rotation(), scale);
        const Matrix4 turn = Matrix4::NormalTRS(t.rotation(), scale);
        // A mesh's indices count from its own first vertex, so they are shifted by what the square
        // already holds: after 8 vertices, index 2 becomes 10.
        const auto first = static_cast<std::uint32_t>(cell.vertices.size());
        const bool hasNormals = mesh.normals().size() == mesh.vertices().size();
        const bool hasUv = mesh.uv().size() == mesh.vertices().size();
        for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
            cell.vertices.push_back(place.MultiplyPoint(mesh.vertices()[i]));
            // Defaults fill in for missing normals and uvs, so the three lists stay equally long
            // and one index serves them all.
            cell.normals.push_back(
                turn.MultiplyPoint(hasNormals ? mesh.normals()[i] : Vec3::Up()).Normalized());
            cell.uv.push_back(hasUv ? mesh.uv()[i] : Vec2());
        }
        const auto& materials = renderer->sharedMaterials();
        // Submeshes beyond the material list are left out: 3 submeshes with 2 materials add 2.
        const int drawn = std::min(mesh.subMeshCount(), static_cast<int>(materials.size()));
        for (int s = 0; s < drawn; ++s) {
            const auto& material = materials[static_cast<std::size_t>(s)];
            if (!material) {
                continue;
            }
            std::vector<std::uint32_t>& triangles = cell.TrianglesFor(material);
            for (std::uint32_t index : mesh.GetTriangles(s)) {
                triangles.push_back(first + index);
            }
        }
    }
}

std::vector<StaticBatch::Cell> StaticBatch::Build() const {
    std::vector<Cell> built;
    for (const auto& [square, gathered] : _cells) {
        // Add makes the square before it knows whether anything in it is drawn.
        if (gathered.materials.empty()) {
            continue;
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(gathered.vertices);
        mesh->SetNormals(gathered.normals);
        mesh->SetUVs(gathered.uv);
        for (std::size_t s = 0; s < gathered.triangles.size(); ++s) {
            mesh->SetTriangles(gathered.triangles[s], static_cast<int>(s));
        }
        mesh->RecalculateBounds();
        built.push_back({std::move(mesh), gathered.materials});
    }
    return built;
}

}  // namespace engine
