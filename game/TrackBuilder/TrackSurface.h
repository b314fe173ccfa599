#pragma once

#include <memory>
#include <vector>

#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackBuilderSettings.h"

namespace engine {
class Material;
class Mesh;
class Scenode;
}  // namespace engine

namespace Brevane::TrackBuilder {

// The generated surface a level carries: the builder runs once, when the level is prepared,
// and every copy of the level's track object shows and collides with the same mesh.
class TrackSurface {
public:
    // Builds the mesh and its materials for `track` (relative to its track object).
    static TrackSurface Generate(const Track& track, const TrackBuilderSettings& settings);

    // Puts the surface on a track object: a MeshFilter sharing the mesh, a MeshRenderer with
    // one material per submesh, and a MeshCollider with the mesh's triangles.
    void AddTo(engine::Scenode& trackNode) const;

    const std::shared_ptr<engine::Mesh>& mesh() const { return _mesh; }
    const std::vector<std::shared_ptr<engine::Material>>& materials() const { return _materials; }

private:
    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<std::shared_ptr<engine::Material>> _materials;
};

}  // namespace Brevane::TrackBuilder
