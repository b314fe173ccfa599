#include "game/TrackBuilder/TrackBuilderSettings.h"

#include <optional>

#include "game/TrackBuilder/TrackAttach.h"
#include "game/TrackBuilder/TrackBuilder.h"
#include "game/TrackBuilder/TrackDistribute.h"

namespace Brevane::TrackBuilder {

namespace {

std::optional<engine::Template> Resolve(const TrackBuilderSettings::PrefabLookup& prefabs,
                                        const std::string& name) {
    const engine::Template* found = name.empty() || !prefabs ? nullptr : prefabs(name);
    return found ? std::optional<engine::Template>(*found) : std::nullopt;
}

}  // namespace

void TrackBuilderSettings::ApplyTo(TrackBuilder& builder, const PrefabLookup& prefabs) const {
    builder.MinimumCurvature = MinimumCurvature;
    builder.MinimumSpacing = MinimumSpacing;
    builder.EvaluationResoluton = EvaluationResoluton;
    builder.UVInterval = UVInterval;
    builder.Visualization = Visualization;
    builder.Profiles = Profiles;

    builder.StartPrefab = Resolve(prefabs, StartPrefab);
    builder.EnableStartSnapping = builder.StartPrefab.has_value();
    builder.EndingPrefab = Resolve(prefabs, EndingPrefab);
    builder.EnableEndingSnapping = builder.EndingPrefab.has_value();
    builder.HiddenSegmentStartPrefab = Resolve(prefabs, HiddenSegmentStartPrefab);
    builder.HiddenSegmentEndPrefab = Resolve(prefabs, HiddenSegmentEndPrefab);
    builder.EnableHiddenSegmentEndsSnapping =
        builder.HiddenSegmentStartPrefab.has_value() || builder.HiddenSegmentEndPrefab.has_value();
    for (const Distributor& entry : Distributors) {
        auto& distributor = builder.node().AddComponent<TrackDistribute>();
        distributor.Prefab = Resolve(prefabs, entry.Prefab);
        distributor.Spacing = entry.Spacing;
    }
    for (const Attachment& entry : Attachments) {
        auto& attachment = builder.node().AddComponent<TrackAttach>();
        attachment.ObjectPrefab = Resolve(prefabs, entry.ObjectPrefab);
        attachment.Index = entry.Index;
    }
}

}  // namespace Brevane::TrackBuilder
