#include "game/TrackBuilder/TrackSurface.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/TrackBuilder/TrackBuilder.h"
#include "game/TrackBuilder/TrackInfo.h"

namespace Brevane::TrackBuilder {

TrackSurface TrackSurface::Generate(const Track& track, const TrackBuilderSettings& settings) {
    // The builder is an authoring step; a world of its own keeps it out of the game's scene.
    engine::World workshop;
    engine::Scenode& node = workshop.CreateNode("TrackBuilder");
    node.AddComponent<TrackInfo>().Track = std::make_shared<Track>(track);
    auto& builder = node.AddComponent<TrackBuilder>();
    settings.ApplyTo(builder);
    builder.CreateTrack();

    TrackSurface surface;
    surface._mesh = builder.GetMesh();
    surface._materials = node.GetComponent<engine::MeshRenderer>()->sharedMaterials();
    return surface;
}

void TrackSurface::AddTo(engine::Scenode& trackNode) const {
    trackNode.AddComponent<engine::MeshFilter>().setMesh(_mesh);
    trackNode.AddComponent<engine::MeshRenderer>().setSharedMaterials(_materials);
    TrackBuilder::AddMeshCollider(trackNode, *_mesh);
}

}  // namespace Brevane::TrackBuilder
