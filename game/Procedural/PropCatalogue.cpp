/*
 * Turns lists of coloured parts into templates once, at construction, and then finds them by name.
 * Names, makers and finished templates are matched by index, so their orders must agree. Building
 * a prop later makes no new mesh or material; it only creates nodes and attaches the shared ones.
 */
#include "game/Procedural/PropCatalogue.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/Procedural/PropMeshes.h"

namespace {

using Maker = std::vector<PropMeshes::Part> (*)();

// In the order of PropNames::kAll.
constexpr std::array<Maker, PropNames::kAll.size()> kMakers{
    PropMeshes::StartGate, PropMeshes::FinishArch, PropMeshes::Posts,
    PropMeshes::Flags,     PropMeshes::BoardTiles, PropMeshes::RoadEdge};

struct Look {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

// One material per colour across all props, so that merged copies of different props draw
// each colour at once.
class Palette {
public:
    const std::shared_ptr<engine::Material>& For(const engine::Color& color) {
        // Colours must be exactly equal to share a material. The returned reference points into
        // the vector, so copy it before the next call, which may grow the vector.
        for (const auto& material : _materials) {
            if (material->color() == color) {
                return material;
            }
        }
        auto& material = _materials.emplace_back(engine::Material::Create("Standard"));
        material->setColor(color);
        return material;
    }

private:
    std::vector<std::shared_ptr<engine::Material>> _materials;
};

engine::Template MakeProp(std::string_view name, Maker make, Palette& palette) {
    std::vector<Look> looks;
    for (PropMeshes::Part& part : make()) {
        looks.push_back({std::move(part.mesh), palette.For(part.color)});
    }
    engine::Template prop;
    prop.name = std::string(name);
    // The lambda holds its own shared pointers, which keep the meshes and materials alive after
    // the palette is gone.
    prop.build = [looks = std::move(looks)](engine::Scenode& root) {
        for (const Look& look : looks) {
            engine::Scenode& part = root.world().CreateNode("Part", &root);
            part.AddComponent<engine::MeshFilter>().setMesh(look.mesh);
            part.AddComponent<engine::MeshRenderer>().setSharedMaterial(look.material);
        }
    };
    return prop;
}

}  // namespace

PropCatalogue::PropCatalogue() {
    // One palette spans the whole loop, so the light squares of the start gate and the finish arch
    // get the same material.
    Palette palette;
    for (std::size_t i = 0; i < PropNames::kAll.size(); ++i) {
        _props[i] = MakeProp(PropNames::kAll[i], kMakers[i], palette);
    }
}

const engine::Template* PropCatalogue::Find(const std::string& name) const {
    for (std::size_t i = 0; i < PropNames::kAll.size(); ++i) {
        if (PropNames::kAll[i] == name) {
            // Points into this catalogue, so it is valid only while the catalogue lives.
            return &_props[i];
        }
    }
    return nullptr;
}
