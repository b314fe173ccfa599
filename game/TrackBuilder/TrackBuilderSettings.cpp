/*
 * Carries a level's saved track settings onto a builder and works out limits and the deck width
 * from the same values without building anything. Template names go through the caller's lookup,
 * and what comes back decides which snapping switches go on. The vertex bound multiplies the
 * samples that can survive thinning by the outlines' points. Both it and the deck width fall back
 * to the built-in road.
 */
#include "game/TrackBuilder/TrackBuilderSettings.h"

#include <algorithm>
#include <optional>

#include "game/TrackBuilder/TrackAttach.h"
#include "game/TrackBuilder/TrackBuilder.h"
#include "game/TrackBuilder/TrackDistribute.h"

namespace Brevane::TrackBuilder {

namespace {

// An empty name or an empty lookup gives nullopt without a call, as calling an empty std::function
// throws. A found template is copied into the result.
std::optional<engine::Template> Resolve(const TrackBuilderSettings::PrefabLookup& prefabs,
                                        const std::string& name) {
    const engine::Template* found = name.empty() || !prefabs ? nullptr : prefabs(name);
    return found ? std::optional<engine::Template>(*found) : std::nullopt;
}

}  // namespace

void TrackBuilderSettings::ApplyTo(TrackBuilder& builder, const PrefabLookup& prefabs) const {
    builder.MinimumCurvature = MinimumCurvature;
    builder.MinimumSpacing = MinimumSpacing;
    builder.MaximumDeviation = MaximumDeviation;
    builder.EvaluationResoluton = EvaluationResoluton;
    builder.UVInterval = UVInterval;
    builder.Visualization = Visualization;
    builder.Profiles = Profiles;

    builder.StartPrefab = Resolve(prefabs, StartPrefab);
    // The switch follows the lookup's result, not the name, so an unknown name leaves snapping
    // off.
    builder.EnableStartSnapping = builder.StartPrefab.has_value();
    builder.EndingPrefab = Resolve(prefabs, EndingPrefab);
    builder.EnableEndingSnapping = builder.EndingPrefab.has_value();
    builder.HiddenSegmentStartPrefab = Resolve(prefabs, HiddenSegmentStartPrefab);
    builder.HiddenSegmentEndPrefab = Resolve(prefabs, HiddenSegmentEndPrefab);
    builder.EnableHiddenSegmentEndsSnapping =
        builder.HiddenSegmentStartPrefab.has_value() || builder.HiddenSegmentEndPrefab.has_value();
    for (const Distributor& entry : Distributors) {
        // An entry whose name finds nothing still gets its component, but TrackDistribute::Place
        // returns early without a Prefab.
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

// A hidden segment gives two samples, an enabled one `EvaluationResoluton`.
long TrackBuilderSettings::SampleBound(int segments) const {
    return static_cast<long>(segments) * std::max(EvaluationResoluton, 2);
}

long TrackBuilderSettings::SurfaceVertexBound(int segments, float pathLength) const {
    long kept = SampleBound(segments);
    // A gap of 0 would divide by zero, so the plain sample bound stands then.
    if (const float gap = Thinning().ShortestGap(); gap > 0.0f) {
        const double spaced = static_cast<double>(pathLength) / gap;
        // Two forced samples per segment (where it is shown or hidden) and the two ends.
        const double forced = 2.0 * segments + 2.0;
        // With 3 segments at resolution 256, length 100 and a gap of 2, this is min(768, 50 + 8 +
        // 1) = 59. Taking the minimum in double keeps a tiny gap from overflowing the cast.
        kept = static_cast<long>(std::min(static_cast<double>(kept), spaced + forced + 1.0));
    }
    long outlinePoints = 0;
    for (const auto& profile : Profiles) {
        if (profile) {
            outlinePoints += profile->Count();
        }
    }
    if (outlinePoints == 0) {
        outlinePoints = ProfileShape::Road().Count();
    }
    return kept * outlinePoints;
}

SectionThinning TrackBuilderSettings::Thinning() const {
    return {MinimumCurvature, MinimumSpacing, MaximumDeviation};
}

float TrackBuilderSettings::DeckHalfWidth() const {
    float widest = 0.0f;
    // Kept apart from the width, so a set profile whose deck is 0 wide is not replaced by the
    // road.
    bool any = false;
    for (const auto& profile : Profiles) {
        if (profile) {
            widest = std::max(widest, profile->DeckHalfWidth());
            any = true;
        }
    }
    return any ? widest : ProfileShape::Road().DeckHalfWidth();
}

}  // namespace Brevane::TrackBuilder
