#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "game/TrackBuilder/MaterialViz.h"
#include "game/TrackBuilder/ProfileShape.h"
#include "game/TrackBuilder/SectionThinning.h"

namespace Brevane::TrackBuilder {

class TrackBuilder;

// What a level file says about its track: the builder's saved settings that shape the mesh,
// with the builder's defaults (no profiles means the built-in road), and the objects the
// builder places around it, named by template. No name means no such object.
struct TrackBuilderSettings {
    // Copies along the whole track, one every `Spacing` units.
    struct Distributor {
        std::string Prefab;
        float Spacing = 1.0f;
    };
    // One object on the start anchor of segment `Index`.
    struct Attachment {
        std::string ObjectPrefab;
        int Index = 1;
    };
    // The template of a name, or null when there is none.
    using PrefabLookup = std::function<const engine::Template*(const std::string& name)>;

    float MinimumCurvature = 0.01f;
    float MinimumSpacing = 2.0f;
    // Not part of the level file: every road follows its track this closely.
    float MaximumDeviation = 0.05f;
    int EvaluationResoluton = 256;
    float UVInterval = 10.0f;
    MaterialViz Visualization = MaterialViz::None;
    // Unset entries are skipped, as in the builder.
    std::vector<std::shared_ptr<ProfileShape>> Profiles;
    std::string StartPrefab;
    std::string EndingPrefab;
    std::string HiddenSegmentStartPrefab;
    std::string HiddenSegmentEndPrefab;
    std::vector<Distributor> Distributors;
    std::vector<Attachment> Attachments;

    // Sets the builder's fields; each named object whose template `prefabs` knows is switched
    // on, and the distributors and attachments are added to the builder's object.
    void ApplyTo(TrackBuilder& builder, const PrefabLookup& prefabs = {}) const;
    // The samples the surface of a track of `segments` segments is evaluated at, and the most
    // vertices the surface can have. The builder keeps a sample only once it lies the
    // thinning's ShortestGap past the last one kept (besides the ends and where a segment is
    // shown or hidden), so a track no longer than `pathLength` keeps at most
    // pathLength / ShortestGap of them; each kept sample carries every point of every outline.
    long SampleBound(int segments) const;
    long SurfaceVertexBound(int segments, float pathLength) const;
    // How the builder chooses the samples it keeps.
    SectionThinning Thinning() const;
    // Half the width of the flat deck the pieces stand on: the widest of the outlines'.
    float DeckHalfWidth() const;
};

}  // namespace Brevane::TrackBuilder
