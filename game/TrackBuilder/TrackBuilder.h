#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Stopwatch.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Template.h"
#include "game/TrackBuilder/ForceHandling.h"
#include "game/TrackBuilder/MaterialViz.h"
#include "game/TrackBuilder/OffsetIndices.h"
#include "game/TrackBuilder/PointInfo.h"
#include "game/TrackBuilder/ProfileShape.h"
#include "game/TrackBuilder/SectionThinning.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Brevane::TrackBuilder {

class TrackDistribute;
class TrackInfo;

// Turns the track of its object into the surface the pieces run on: samples the track, thins
// the samples out where the road's chords stay on it (SectionThinning), sweeps every profile
// outline along what is left (one submesh and one material each, hidden segments left open), then
// places the start and end pieces and the caps of hidden segments and re-runs the distributors on
// the object. Every build replaces the mesh and the materials as a whole.
class TrackBuilder : public engine::Behaviour {
public:
    // One outline swept along the samples. The triangle list always has room for every quad
    // of every ring pair; the quads of hidden rings are left as zeros, so the list ends in
    // degenerate triangles on the outline's first vertex.
    struct Sweep {
        std::vector<engine::Vec3> vertices;
        std::vector<int> triangles;
        std::vector<engine::Vec2> uvs;
    };

    TrackBuilder();

    engine::Ref<TrackInfo> Info;
    // Track editor settings; the build does not read them.
    bool EnableSnapping = false;
    float SnappingDistance = 0.25f;
    // A cross-section is kept wherever the road's chord would otherwise stray further than
    // this from the track (infinity: never for that reason) ...
    float MaximumDeviation = 0.05f;
    // ... and on curves that turn at least this much ...
    float MinimumCurvature = 0.01f;
    // ... once they lie at least this far from the last one kept.
    float MinimumSpacing = 2.0f;
    int EvaluationResoluton = 256;  // samples per segment, at least 1
    // Unset entries are skipped.
    std::vector<std::shared_ptr<ProfileShape>> Profiles;
    // Track length per texture repeat.
    float UVInterval = 10.0f;
    std::string BakeFileName;
    bool GenerateCollider = false;
    bool EnableStartSnapping = false;
    std::optional<engine::Template> StartPrefab;
    bool EnableEndingSnapping = false;
    std::optional<engine::Template> EndingPrefab;
    bool EnableHiddenSegmentEndsSnapping = false;
    std::optional<engine::Template> HiddenSegmentStartPrefab;
    std::optional<engine::Template> HiddenSegmentEndPrefab;
    MaterialViz Visualization = MaterialViz::None;
    // How long the last UpdateTrackMesh took.
    engine::Stopwatch GenerationTime;

    // Takes the TrackInfo of the own object and builds.
    void CreateTrack();
    void UpdateTrackMesh(ForceHandling force);
    Sweep GenerateFromProfile(const ProfileShape& profile, std::span<const PointInfo> info) const;
    // Each index plus `offset`, computed as the sequence is read.
    static OffsetIndices OffsetTriangles(int offset, std::span<const int> triangles) {
        return {offset, triangles};
    }
    std::shared_ptr<engine::Material> GetMaterial(int index) const;
    // The mesh on the own object; null before the first build.
    std::shared_ptr<engine::Mesh> GetMesh();

    // The placed start and end pieces and hidden-segment caps, for the editor and for tests.
    engine::Scenode* StartPiece() const { return _startTransform.Get(); }
    engine::Scenode* EndingPiece() const { return _endingTransform.Get(); }
    std::vector<engine::Scenode*> HiddenSegmentParts() const;
    // The outline used when no entry of Profiles is set.
    const ProfileShape& DefaultProfile() const { return _defaultProfile; }

    // Positions are relative to the own object: the pieces land at them plus its world
    // position, as its children, facing along the track.
    void HandleStartAndEndingParts(const PointInfo& startPoint, const PointInfo& endingPoint,
                                   ForceHandling force);
    void HandleHiddenSegmentsParts();
    void DeleteHiddenSegmentParts();
    // A plain copy of the built track (mesh, distributed and attached objects, end pieces and a
    // TrackInfo on the same Track) at the own object's position; the own object is then
    // switched off. Returns the copy's root.
    engine::Scenode& InstantiateBakedTrack();

    // The layer of the road's collider: it meets only what must stand on the road, so pieces
    // held in place on it cost no contacts.
    static constexpr const char* kRoadLayer = "Road";

    // A mesh collider on `target`, which goes on the road's layer, with the triangles of `mesh`
    // that have an area.
    static void AddMeshCollider(engine::Scenode& target, const engine::Mesh& mesh);

protected:
    void OnCreate() override;

private:
    struct Surface;

    void FindReferences();
    SectionThinning Thinning() const;
    Surface BuildSurface(std::span<const PointInfo> retained) const;
    engine::Scenode& Place(const engine::Template& prefab, const engine::Vec3& position,
                           const engine::Vec3& direction);
    void SnapPiece(engine::Ref<engine::Scenode>& piece, const engine::Template& prefab,
                   const PointInfo& point);
    void DestroyPiece(engine::Ref<engine::Scenode>& piece);
    struct BakedGroup {
        TrackDistribute* distributor;
        engine::Scenode* node;
    };
    std::vector<BakedGroup> CreateDistributedGroups(engine::Scenode& root);
    void MoveDistributedObjects(const std::vector<BakedGroup>& groups);
    void MoveAttachedObjects(engine::Scenode& root);
    void CopyPiece(engine::Scenode& root, bool enabled,
                   const std::optional<engine::Template>& prefab,
                   const engine::Ref<engine::Scenode>& piece);

    engine::MeshFilter* _filter = nullptr;
    engine::MeshRenderer* _renderer = nullptr;
    engine::Ref<engine::Scenode> _startTransform;
    engine::Ref<engine::Scenode> _endingTransform;
    std::vector<engine::Ref<engine::Scenode>> _hiddenSegmentParts;
    std::shared_ptr<engine::Material> _uvDebugMaterial;
    std::shared_ptr<engine::Material> _normalDebugMaterial;
    std::shared_ptr<engine::Material> _checkerMaterial;
    ProfileShape _defaultProfile;
};

}  // namespace Brevane::TrackBuilder
