#pragma once

#include <memory>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/render/StaticBatch.h"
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
// the same objects the builder placed around it. Placed objects that only show meshes (the
// roadside props) are merged, a square of the ground at a time, so that their copies cost a few
// draws instead of one per part of every copy.
class TrackSurface {
public:
    // One object the builder placed, relative to the track object.
    struct PlacedObject {
        engine::Template prefab;
        engine::Vec3 position;
        engine::Quat rotation;
        // Shown by the merged meshes instead of a copy of its own.
        bool merged = false;
    };

    // The side of the squares of ground whose placed objects are merged into one mesh, about
    // as far as the camera sees. A level of the usual 130 to 230 units lies in one, drawn as one
    // call per colour; only a far longer track is split, so its far squares are left out.
    static constexpr float kMergedCellSize = 512.0f;

    // Builds the mesh and its materials for `track` (relative to its track object), and
    // places the start and end pieces, the caps of hidden segments, the distributed copies and
    // the attachments the settings name, with the templates `prefabs` finds for the names.
    static TrackSurface Generate(const Track& track, const TrackBuilderSettings& settings,
                                 const TrackBuilderSettings::PrefabLookup& prefabs = {});

    // Puts the surface on a track object: a MeshFilter sharing the mesh, a MeshRenderer with
    // one material per submesh, a MeshCollider with the mesh's triangles, a child "Props"
    // showing each merged square, and a fresh copy of every placed object not merged.
    void AddTo(engine::Scenode& trackNode) const;

    const std::shared_ptr<engine::Mesh>& mesh() const { return _mesh; }
    const std::vector<std::shared_ptr<engine::Material>>& materials() const { return _materials; }
    // In the order start piece, end piece, caps, each distributor's copies, attachments.
    const std::vector<PlacedObject>& placed() const { return _placed; }
    const std::vector<engine::StaticBatch::Cell>& merged() const { return _merged; }

private:
    void Keep(const std::optional<engine::Template>& prefab, const engine::Scenode* object,
              engine::StaticBatch& batch);

    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    std::vector<PlacedObject> _placed;
    std::vector<engine::StaticBatch::Cell> _merged;
};

}  // namespace Brevane::TrackBuilder
