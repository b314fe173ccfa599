/*
 * Keeps a renderer's materials, makes a private copy of the first on request and reports the world
 * box of its mesh. `_ownsFirstMaterial` tells whether the front entry is that copy; both setters
 * clear it, so the next material() call copies again. Enabling and disabling add and remove the
 * renderer in the registry that CollectActive reads.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/ActiveRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Scenode.h"

namespace engine {

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownsFirstMaterial = false;
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    // Gives the returned reference something lasting to refer to when the list is empty.
    static const std::shared_ptr<Material> none;
    return _materials.empty() ? none : _materials.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
    } else {
        _materials.front() = std::move(material);
    }
    _ownsFirstMaterial = false;
}

Material* MeshRenderer::material() {
    if (_materials.empty() || !_materials.front()) {
        return nullptr;
    }
    if (!_ownsFirstMaterial) {
        auto copy = std::make_shared<Material>(*_materials.front());
        copy->setName(copy->name() + " (Instance)");
        // The copy takes the shared one's place in the list, so sharedMaterial() returns it from
        // now on.
        _materials.front() = std::move(copy);
        _ownsFirstMaterial = true;
    }
    return _materials.front().get();
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* meshFilter = filter();
    if (!meshFilter || !meshFilter->mesh()) {
        return {transform().position(), Vec3()};
    }
    return transform().TransformBounds(meshFilter->mesh()->bounds());
}

MeshFilter* MeshRenderer::filter() const {
    // Components stay with their node until it goes, so a filter once found stays valid.
    if (!_filter) {
        // A failed lookup is not remembered, so a filter added later is still found.
        _filter = node().GetComponent<MeshFilter>();
    }
    return _filter;
}

void MeshRenderer::CollectActive(const World& world, std::vector<MeshRenderer*>& out) {
    ActiveRegistry<MeshRenderer>::Collect(world, out);
}

void MeshRenderer::OnEnable() {
    ActiveRegistry<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable() {
    ActiveRegistry<MeshRenderer>::Remove(this);
}

}  // namespace engine
