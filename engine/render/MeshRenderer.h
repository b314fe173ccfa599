#pragma once

#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter;
class World;

// Draws the mesh of the MeshFilter on its node, submesh i with material i (submeshes beyond
// the last material are not drawn). A property block, when set, overrides the materials' values
// for this renderer only.
class MeshRenderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or null.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first use so that changing it
    // leaves every other renderer of the shared material alone. Null without a material.
    Material* material();

    // Replaces any block set before; an empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    const MaterialPropertyBlock& propertyBlock() const { return _block; }

    // The world-space box around its mesh as its node is placed now; a zero box at the node
    // without a mesh.
    Bounds bounds() const;

    // Lit at every pixel even where its mesh is drawn with a far detail, whose light is
    // otherwise worked out at its corners: for the one piece the player keeps an eye on.
    bool pixelLitAtEveryDetail = false;

    // The filter on the same node, looked up once.
    MeshFilter* filter() const;

    // Every enabled renderer on an active node of `world`, in the order they were enabled.
    static void CollectActive(const World& world, std::vector<MeshRenderer*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownsFirstMaterial = false;
    MaterialPropertyBlock _block;
    mutable MeshFilter* _filter = nullptr;
};

}  // namespace engine
