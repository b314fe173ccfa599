#pragma once

#include <memory>
#include <vector>

#include "game/TrackBuilder/MaterialViz.h"
#include "game/TrackBuilder/ProfileShape.h"

namespace Brevane::TrackBuilder {

class TrackBuilder;

// What a level file says about its track's surface: the builder's saved settings that shape
// the mesh, with the builder's defaults. No profiles means the built-in road.
struct TrackBuilderSettings {
    float MinimumCurvature = 0.01f;
    float MinimumSpacing = 2.0f;
    int EvaluationResoluton = 256;
    float UVInterval = 10.0f;
    MaterialViz Visualization = MaterialViz::None;
    // Unset entries are skipped, as in the builder.
    std::vector<std::shared_ptr<ProfileShape>> Profiles;

    void ApplyTo(TrackBuilder& builder) const;
    // The samples the surface of a track of `segments` segments is evaluated at, and the most
    // vertices the surface can have. The builder keeps a sample only once it lies
    // MinimumSpacing past the last one kept (besides the ends and where a segment is shown or
    // hidden), so a track no longer than `pathLength` keeps at most pathLength / MinimumSpacing
    // of them; each kept sample carries every point of every outline.
    long SampleBound(int segments) const;
    long SurfaceVertexBound(int segments, float pathLength) const;
};

}  // namespace Brevane::TrackBuilder
