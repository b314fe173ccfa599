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

long TrackBuilderSettings::SurfaceVertexBound(int segments) const {
    long outlinePoints = 0;
    for (const auto& profile : Profiles) {
        if (profile) {
            outlinePoints += profile->Count();
        }
    }
    if (outlinePoints == 0) {
        outlinePoints = ProfileShape::Road().Count();
    }
    return SampleBound(segments) * outlinePoints;
}

}  // namespace Brevane::TrackBuilder
