#pragma once

#include <memory>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Template.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackBuilderSettings.h"

namespace engine {
class Material;
class Mesh;
class Scenode;
}  // namespace engine

namespace Brevane::TrackBuilder {

// The generated surface a level carries: the builder runs once, when the level is prepared,
// and every copy of the level's track object shows and collides with the same mesh and gets
// the same objects the builder placed around it.
class TrackSurface {
public:
    // One object the builder placed, relative to the track object.
    struct PlacedObject {
        engine::Template prefab;
        engine::Vec3 position;
        engine::Quat rotation;
    };

    // Builds the mesh and its materials for `track` (relative to its track object), and
    // places the start and end pieces, the caps of hidden segments, the distributed copies and
    // the attachments the settings name, with the templates `prefabs` finds for the names.
    static TrackSurface Generate(const Track& track, const TrackBuilderSettings& settings,
                                 const TrackBuilderSettings::PrefabLookup& prefabs = {});

    // Puts the surface on a track object: a MeshFilter sharing the mesh, a MeshRenderer with
    // one material per submesh, a MeshCollider with the mesh's triangles, and a fresh copy of
    // every placed object as a child.
    void AddTo(engine::Scenode& trackNode) const;

    const std::shared_ptr<engine::Mesh>& mesh() const { return _mesh; }
    const std::vector<std::shared_ptr<engine::Material>>& materials() const { return _materials; }
    // In the order start piece, end piece, caps, each distributor's copies, attachments.
    const std::vector<PlacedObject>& placed() const { return _placed; }

private:
    void Keep(const std::optional<engine::Template>& prefab, const engine::Scenode* object);

    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    std::vector<PlacedObject> _placed;
};

}  // namespace Brevane::TrackBuilder
