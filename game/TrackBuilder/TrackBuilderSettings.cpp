#include "game/TrackBuilder/TrackBuilderSettings.h"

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

}  // namespace Brevane::TrackBuilder
