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
    // poses, so each copy of the level makes its own objects.
    surface.Keep(builder.StartPrefab, builder.StartPiece());
    surface.Keep(builder.EndingPrefab, builder.EndingPiece());
    for (const engine::Scenode* cap : builder.HiddenSegmentParts()) {
        surface.Keep(CapTemplateOf(builder, *cap), cap);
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
            surface.Keep(distributor->Prefab, object.Get());
        }
    }
    for (TrackAttach* attachment : attachments) {
        // Placing an attachment is the authoring tool's step; this is that step.
        attachment->Place(false);
        surface.Keep(attachment->ObjectPrefab, attachment->Object.Get());
    }
    return surface;
}

void TrackSurface::Keep(const std::optional<engine::Template>& prefab,
                        const engine::Scenode* object) {
    if (prefab && object) {
        _placed.push_back(
            {*prefab, object->transform().localPosition(), object->transform().localRotation()});
    }
}

void TrackSurface::AddTo(engine::Scenode& trackNode) const {
    trackNode.AddComponent<engine::MeshFilter>().setMesh(_mesh);
    trackNode.AddComponent<engine::MeshRenderer>().setSharedMaterials(_materials);
    TrackBuilder::AddMeshCollider(trackNode, *_mesh);
    for (const PlacedObject& object : _placed) {
        trackNode.world().Instantiate(object.prefab, object.position, object.rotation, &trackNode);
    }
}

}  // namespace Brevane::TrackBuilder
