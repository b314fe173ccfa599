#include "game/TrackBuilder/TrackBuilderSettings.h"

#include <algorithm>

#include "game/TrackBuilder/TrackBuilder.h"

namespace Brevane::TrackBuilder {

void TrackBuilderSettings::ApplyTo(TrackBuilder& builder) const {
    builder.MinimumCurvature = MinimumCurvature;
    builder.MinimumSpacing = MinimumSpacing;
    builder.EvaluationResoluton = EvaluationResoluton;
    builder.UVInterval = UVInterval;
    builder.Visualization = Visualization;
    builder.Profiles = Profiles;
}

// A hidden segment gives two samples, an enabled one `EvaluationResoluton`.
long TrackBuilderSettings::SampleBound(int segments) const {
    return static_cast<long>(segments) * std::max(EvaluationResoluton, 2);
}

long TrackBuilderSettings::SurfaceVertexBound(int segments, float pathLength) const {
    long kept = SampleBound(segments);
    if (MinimumSpacing > 0.0f) {
        const double spaced = static_cast<double>(pathLength) / MinimumSpacing;
        // Two forced samples per segment (where it is shown or hidden) and the two ends.
        const double forced = 2.0 * segments + 2.0;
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

}  // namespace Brevane::TrackBuilder
