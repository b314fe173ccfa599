#include "game/TrackBuilder/TrackSurface.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/TrackBuilder/TrackAttach.h"
#include "game/TrackBuilder/TrackBuilder.h"
#include "game/TrackBuilder/TrackDistribute.h"
#include "game/TrackBuilder/TrackInfo.h"

namespace Brevane::TrackBuilder {

namespace {

// Which cap template made a cap: copies are named after their template.
const std::optional<engine::Template>& CapTemplateOf(const TrackBuilder& builder,
                                                     const engine::Scenode& cap) {
    const auto& start = builder.HiddenSegmentStartPrefab;
    const bool fromStart = start && cap.name() == engine::World::CopyName(start->name);
    return fromStart ? start : builder.HiddenSegmentEndPrefab;
}

}  // namespace

TrackSurface TrackSurface::Generate(const Track& track, const TrackBuilderSettings& settings,
                                    const TrackBuilderSettings::PrefabLookup& prefabs) {
    // The builder is an authoring step; a world of its own keeps it out of the game's scene.
    engine::World workshop;
    engine::Scenode& node = workshop.CreateNode("TrackBuilder");
    node.AddComponent<TrackInfo>().Track = std::make_shared<Track>(track);
    auto& builder = node.AddComponent<TrackBuilder>();
    settings.ApplyTo(builder, prefabs);
    builder.CreateTrack();

    TrackSurface surface;
    surface._mesh = builder.GetMesh();
    surface._materials = node.GetComponent<engine::MeshRenderer>()->sharedMaterials();
    // The workshop goes with this call; what the builder placed is kept as templates and
    // poses, so each copy of the level makes its own objects, or as merged meshes that every
    // copy shares. The workshop's track object stands at its origin, so what the batch gathers
    // in the workshop is already relative to the track object.
    engine::StaticBatch batch(kMergedCellSize);
    surface.Keep(builder.StartPrefab, builder.StartPiece(), batch);
    surface.Keep(builder.EndingPrefab, builder.EndingPiece(), batch);
    for (const engine::Scenode* cap : builder.HiddenSegmentParts()) {
        surface.Keep(CapTemplateOf(builder, *cap), cap, batch);
    }
    std::vector<TrackDistribute*> distributors;
    std::vector<TrackAttach*> attachments;
    for (const auto& component : node.components()) {
        if (auto* distributor = dynamic_cast<TrackDistribute*>(component.get())) {
            distributors.push_back(distributor);
        } else if (auto* attachment = dynamic_cast<TrackAttach*>(component.get())) {
            attachments.push_back(attachment);
        }
    }
    for (const TrackDistribute* distributor : distributors) {
        for (const auto& object : distributor->Objects) {
            surface.Keep(distributor->Prefab, object.Get(), batch);
        }
    }
    for (TrackAttach* attachment : attachments) {
        // Placing an attachment is the authoring tool's step; this is that step.
        attachment->Place(false);
        surface.Keep(attachment->ObjectPrefab, attachment->Object.Get(), batch);
    }
    surface._merged = batch.Build();
    return surface;
}

void TrackSurface::Keep(const std::optional<engine::Template>& prefab,
                        const engine::Scenode* object, engine::StaticBatch& batch) {
    if (!prefab || !object) {
        return;
    }
    const bool merged = engine::StaticBatch::OnlyShowsMeshes(*object);
    if (merged) {
        batch.Add(*object);
    }
    _placed.push_back({*prefab, object->transform().localPosition(),
                       object->transform().localRotation(), merged});
}

void TrackSurface::AddTo(engine::Scenode& trackNode) const {
    trackNode.AddComponent<engine::MeshFilter>().setMesh(_mesh);
    trackNode.AddComponent<engine::MeshRenderer>().setSharedMaterials(_materials);
    TrackBuilder::AddMeshCollider(trackNode, *_mesh);
    engine::World& world = trackNode.world();
    if (!_merged.empty()) {
        engine::Scenode& props = world.CreateNode("Props", &trackNode);
        for (const engine::StaticBatch::Cell& cell : _merged) {
            engine::Scenode& square = world.CreateNode("Square", &props);
            square.AddComponent<engine::MeshFilter>().setMesh(cell.mesh);
            square.AddComponent<engine::MeshRenderer>().setSharedMaterials(cell.materials);
        }
    }
    for (const PlacedObject& object : _placed) {
        if (!object.merged) {
            world.Instantiate(object.prefab, object.position, object.rotation, &trackNode);
        }
    }
}

}  // namespace Brevane::TrackBuilder
