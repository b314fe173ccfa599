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
    // The samples the surface of a track of `segments` segments is swept along, and the most
    // vertices it can have: every sample times the points of every outline. The builder thins
    // the samples, so the surface may have fewer, never more.
    long SampleBound(int segments) const;
    long SurfaceVertexBound(int segments) const;
};

}  // namespace Brevane::TrackBuilder
