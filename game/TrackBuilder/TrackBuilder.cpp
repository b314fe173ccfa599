/*
 * Builds the road surface from the sampled track and can turn the result into a separate tree of
 * nodes. In UpdateTrackMesh the thinned samples go to BuildSurface, which sweeps the set profiles
 * into one surface, and the first and last sample then position the end pieces. Info has to point
 * at a TrackInfo by then, which CreateTrack sees to. Refs to placed pieces last between builds:
 * end pieces are moved, while hidden-segment caps are made anew. Baking reads the mesh and
 * materials back from the components and takes over distributed and attached objects, so it
 * belongs after a build.
 */
#include "game/TrackBuilder/TrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Quat.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/TrackBuilder/SectionThinning.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackAttach.h"
#include "game/TrackBuilder/TrackDistribute.h"
#include "game/TrackBuilder/TrackInfo.h"

namespace Brevane::TrackBuilder {

using engine::Quat;
using engine::Scenode;
using engine::Vec2;
using engine::Vec3;

namespace {

// Reuses a component that is already there, so calling this repeatedly does not add a second one.
template <class T>
T& RequireComponent(Scenode& node) {
    T* found = node.GetComponent<T>();
    return found ? *found : node.AddComponent<T>();
}

// The cast also accepts types derived from T, and the result keeps the order of the node's
// component list.
template <class T>
std::vector<T*> ComponentsOf(const Scenode& node) {
    std::vector<T*> found;
    for (const auto& component : node.components()) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

// A negative count becomes 0. Without this, c - 1 for an empty outline would turn into a huge
// unsigned size.
std::size_t Size(int count) {
    return static_cast<std::size_t>(std::max(count, 0));
}

}  // namespace

// What one build hands to the mesh and the renderer.
struct TrackBuilder::Surface {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    // Entry i here is drawn with materials[i]. Append adds only the submesh, so its caller must
    // push exactly one material after each call.
    std::vector<std::vector<std::uint32_t>> subMeshes;
    std::vector<std::shared_ptr<engine::Material>> materials;

    void Append(const Sweep& sweep) {
        // Taken before the insert, because a sweep numbers its vertices from 0. After 300 earlier
        // vertices, index 5 of the new sweep becomes 305.
        const int offset = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), sweep.vertices.begin(), sweep.vertices.end());
        uvs.insert(uvs.end(), sweep.uvs.begin(), sweep.uvs.end());
        auto& indices = subMeshes.emplace_back();
        indices.reserve(sweep.triangles.size());
        for (int index : OffsetTriangles(offset, sweep.triangles)) {
            indices.push_back(static_cast<std::uint32_t>(index));
        }
    }
};

TrackBuilder::TrackBuilder() : _defaultProfile(ProfileShape::Road()) {}

void TrackBuilder::OnCreate() {
    RequireComponent<TrackInfo>(node());
    RequireComponent<engine::MeshFilter>(node());
    RequireComponent<engine::MeshRenderer>(node());
}

void TrackBuilder::FindReferences() {
    // Also covers a builder added while its tree is still being put together, whose
    // at-creation step has not run yet.
    if (!_filter) {
        _filter = &RequireComponent<engine::MeshFilter>(node());
    }
    if (!_renderer) {
        _renderer = &RequireComponent<engine::MeshRenderer>(node());
    }
    if (!_uvDebugMaterial) {
        _uvDebugMaterial = engine::Material::Create("TrackBuilder/Debug/UV");
    }
    if (!_normalDebugMaterial) {
        _normalDebugMaterial = engine::Material::Create("TrackBuilder/Debug/Normal");
    }
    if (!_checkerMaterial) {
        _checkerMaterial = engine::Material::Create("TrackBuilder/Debug/Checker");
    }
}

// Passing None lets end pieces that are already placed be moved instead of destroyed and made
// again.
void TrackBuilder::CreateTrack() {
    Info = &RequireComponent<TrackInfo>(node());
    UpdateTrackMesh(ForceHandling::None);
}

void TrackBuilder::UpdateTrackMesh(ForceHandling force) {
    GenerationTime = engine::Stopwatch::StartNew();
    FindReferences();
    // The surface and the end pieces share this list, so the pieces sit exactly on the first and
    // last cross-section. It must not be empty, since front() and back() are read below.
    const std::vector<PointInfo> retained =
        Thinning().Keep(Info->Track->EvaluateAll(EvaluationResoluton));

    Surface surface = BuildSurface(retained);
    // A new mesh is made for each build because a baked copy holds the same mesh object as the
    // filter; refilling that one would change the copy too.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(surface.vertices));
    mesh->SetUVs(std::move(surface.uvs));
    mesh->SetSubMeshCount(static_cast<int>(surface.subMeshes.size()));
    for (std::size_t i = 0; i < surface.subMeshes.size(); ++i) {
        mesh->SetTriangles(std::move(surface.subMeshes[i]), static_cast<int>(i));
    }
    // Normals are derived from the triangles, so this has to follow the loop that sets them.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    _filter->setMesh(std::move(mesh));
    _renderer->setSharedMaterials(std::move(surface.materials));

    HandleHiddenSegmentsParts();
    HandleStartAndEndingParts(retained.front(), retained.back(), force);
    for (TrackDistribute* distributor : ComponentsOf<TrackDistribute>(node())) {
        distributor->Place();
    }
    GenerationTime.Stop();
}

// Put together on each call, so a changed setting takes effect at the next build.
SectionThinning TrackBuilder::Thinning() const {
    return {MinimumCurvature, MinimumSpacing, MaximumDeviation};
}

TrackBuilder::Surface TrackBuilder::BuildSurface(std::span<const PointInfo> retained) const {
    Surface surface;
    for (std::size_t index = 0; index < Profiles.size(); ++index) {
        if (Profiles[index]) {
            surface.Append(GenerateFromProfile(*Profiles[index], retained));
            // The index is the position in Profiles, not the submesh number. With the middle one
            // of three entries unset, the second submesh takes the material for index 2.
            surface.materials.push_back(GetMaterial(static_cast<int>(index)));
        }
    }
    // Reached when Profiles is empty or holds only unset entries, so the mesh has at least one
    // submesh.
    if (surface.subMeshes.empty()) {
        surface.Append(GenerateFromProfile(_defaultProfile, retained));
        surface.materials.push_back(_defaultProfile.Material);
    }
    return surface;
}

// Vertices are laid out ring by ring: point j of sample i is vertex i * c + j. Three samples of a
// four-point outline give 12 vertices and room for 6 * 3 * 2 = 36 indices.
TrackBuilder::Sweep TrackBuilder::GenerateFromProfile(const ProfileShape& profile,
                                                      std::span<const PointInfo> info) const {
    const int n = static_cast<int>(info.size());
    const int c = profile.Count();
    Sweep sweep;
    sweep.vertices.resize(Size(n * c));
    sweep.uvs.resize(Size(n * c));
    // An outline of fewer than two points has no quads (and no vertex a zero could name).
    sweep.triangles.assign(6 * Size(c - 1) * Size(n - 1), 0);

    const Track& track = *Info->Track;
    // Moves on only when a quad is written, so visible quads close up at the front. With 3
    // samples, 3 outline points and the first sample disabled, 12 of the 24 indices are written
    // and the last 12 stay zero.
    std::size_t next = 0;
    for (int i = 0; i < n; ++i) {
        const PointInfo& record = info[static_cast<std::size_t>(i)];
        Vec3 forward = record.Velocity.Normalized();
        // Velocity vanishes where a control point lies on its anchor, for example. There is then
        // no direction to look along, so a fixed axis stands in.
        if (forward == Vec3::Zero()) {
            forward = Vec3::Forward();
        }
        // Based on the distance along the track and not on the ring number, so thinning out
        // samples does not stretch the texture. A distance of 25 with an interval of 10 gives v =
        // 2.5.
        const float v = track.GetDistanceFromTime(record.Time) / UVInterval;
        const Quat rotation = Quat::LookRotation(forward, Vec3::Up());
        // A ring decides about the strip that leads to the next one. The last ring has none, so
        // its Enabled flag has no effect here.
        const bool joinsNext = record.Enabled && i < n - 1;
        for (int j = 0; j < c; ++j) {
            const int m = i * c + j;
            const auto at = static_cast<std::size_t>(m);
            sweep.vertices[at] = record.Position + rotation * profile[j];
            sweep.uvs[at] = {profile.UV[static_cast<std::size_t>(j)], v};
            if (joinsNext && j < c - 1) {
                // Two triangles that share the diagonal from m + 1 to m + c, both wound the same
                // way. With c = 4, i = 1 and j = 2, m is 6 and they are (6, 10, 7) and (7, 10,
                // 11).
                for (int corner : {m, m + c, m + 1, m + 1, m + c, m + c + 1}) {
                    sweep.triangles[next++] = corner;
                }
            }
        }
    }
    return sweep;
}

// A debug view overrides the materials of the profiles. Its material is created by FindReferences,
// which therefore has to run first. Otherwise the profile's own material is used, or the default
// profile's if that is unset.
std::shared_ptr<engine::Material> TrackBuilder::GetMaterial(int index) const {
    switch (Visualization) {
        case MaterialViz::Checker:
            return _checkerMaterial;
        case MaterialViz::Normal:
            return _normalDebugMaterial;
        case MaterialViz::UV:
            return _uvDebugMaterial;
        case MaterialViz::None:
            break;
    }
    const auto& profile = Profiles[static_cast<std::size_t>(index)];
    return profile && profile->Material ? profile->Material : _defaultProfile.Material;
}

std::shared_ptr<engine::Mesh> TrackBuilder::GetMesh() {
    FindReferences();
    return _filter->mesh();
}

// Empty refs are left out, so the result can be shorter than the stored list and its positions
// need not match.
std::vector<Scenode*> TrackBuilder::HiddenSegmentParts() const {
    std::vector<Scenode*> parts;
    for (const auto& part : _hiddenSegmentParts) {
        if (part) {
            parts.push_back(part.Get());
        }
    }
    return parts;
}

// The direction may have any length, as it is normalized here; callers pass velocities and plain
// differences of points.
Scenode& TrackBuilder::Place(const engine::Template& prefab, const Vec3& position,
                             const Vec3& direction) {
    Scenode& piece = world().Instantiate(prefab, &node());
    piece.transform().setPosition(position);
    piece.transform().setRotation(Quat::LookRotation(direction.Normalized(), Vec3::Up()));
    return piece;
}

// The ref is cleared as well, because SnapPiece makes a new piece only when it finds the ref
// empty.
void TrackBuilder::DestroyPiece(engine::Ref<Scenode>& piece) {
    if (piece) {
        world().DestroyImmediate(*piece);
    }
    piece = nullptr;
}

// An existing piece is only moved, so a changed prefab shows up only after the old piece has been
// destroyed. The builder's position is added, but not its rotation or scale.
void TrackBuilder::SnapPiece(engine::Ref<Scenode>& piece, const engine::Template& prefab,
                             const PointInfo& point) {
    const Vec3 position = point.Position + transform().position();
    if (!piece) {
        piece = &Place(prefab, position, point.Velocity);
        return;
    }
    piece->transform().setPosition(position);
    piece->transform().setRotation(Quat::LookRotation(point.Velocity.Normalized(), Vec3::Up()));
}

// Forced pieces are destroyed before snapping, so one call replaces them. Switching snapping off
// removes a piece, whereas an unset prefab with snapping still on leaves it where it is.
void TrackBuilder::HandleStartAndEndingParts(const PointInfo& startPoint,
                                             const PointInfo& endingPoint, ForceHandling force) {
    if (force == ForceHandling::Start) {
        DestroyPiece(_startTransform);
    }
    if (force == ForceHandling::Ending) {
        DestroyPiece(_endingTransform);
    }
    if (EnableStartSnapping && StartPrefab) {
        SnapPiece(_startTransform, *StartPrefab, startPoint);
    }
    if (EnableEndingSnapping && EndingPrefab) {
        SnapPiece(_endingTransform, *EndingPrefab, endingPoint);
    }
    if (!EnableStartSnapping) {
        DestroyPiece(_startTransform);
    }
    if (!EnableEndingSnapping) {
        DestroyPiece(_endingTransform);
    }
}

void TrackBuilder::DeleteHiddenSegmentParts() {
    for (auto& part : _hiddenSegmentParts) {
        DestroyPiece(part);
    }
    _hiddenSegmentParts.clear();
}

void TrackBuilder::HandleHiddenSegmentsParts() {
    // Comes before the early return so that switching the option off also removes the caps of the
    // last build. Starting over also avoids matching old caps to segments whose status has
    // changed.
    DeleteHiddenSegmentParts();
    if (!EnableHiddenSegmentEndsSnapping) {
        return;
    }
    Track& track = *Info->Track;
    const Vec3 origin = transform().position();
    for (int i = 0; i < track.SegmentCount(); ++i) {
        if (track.GetSegmentStatus(i)) {
            continue;
        }
        // Both caps face the direction of travel: into the gap, then out of it.
        const auto p = track.GetPointsInSegment(i);
        // A cubic segment leaves its first point towards the second and reaches its last point
        // from the third, so these differences give the directions without sampling the curve.
        if (HiddenSegmentStartPrefab) {
            _hiddenSegmentParts.emplace_back(
                &Place(*HiddenSegmentStartPrefab, p[0] + origin, p[1] - p[0]));
        }
        if (HiddenSegmentEndPrefab) {
            _hiddenSegmentParts.emplace_back(
                &Place(*HiddenSegmentEndPrefab, p[3] + origin, p[3] - p[2]));
        }
    }
}

void TrackBuilder::AddMeshCollider(Scenode& target, const engine::Mesh& mesh) {
    // The zero tail of the index list names one vertex three times; a collider has no use
    // for triangles without area.
    const std::vector<std::uint32_t> all = mesh.CombinedTriangles();
    std::vector<std::uint32_t> indices;
    indices.reserve(all.size());
    for (std::size_t i = 0; i + 2 < all.size(); i += 3) {
        const std::uint32_t a = all[i], b = all[i + 1], c = all[i + 2];
        // Drops (0, 0, 0) and keeps (6, 10, 7). The index order within a kept triangle is
        // unchanged, and so is the side it faces.
        if (a != b && b != c && a != c) {
            indices.insert(indices.end(), {a, b, c});
        }
    }
    target.setLayer(target.world().layers().NameToLayer(kRoadLayer));
    target.AddComponent<engine::MeshCollider>().SetTriangles(mesh.vertices(), std::move(indices));
}

// Makes one node per distributor, even for one without objects. Each node is paired with its
// distributor so that MoveDistributedObjects can fill it later, once the root has been moved.
std::vector<TrackBuilder::BakedGroup> TrackBuilder::CreateDistributedGroups(Scenode& root) {
    std::vector<BakedGroup> groups;
    for (TrackDistribute* distributor : ComponentsOf<TrackDistribute>(node())) {
        const std::string name = distributor->Prefab ? distributor->Prefab->name : std::string();
        groups.push_back({distributor, &world().CreateNode(name, &root)});
    }
    return groups;
}

void TrackBuilder::MoveDistributedObjects(const std::vector<BakedGroup>& groups) {
    for (const BakedGroup& group : groups) {
        for (const auto& object : group.distributor->Objects) {
            if (object) {
                object->SetParent(group.node, true);
            }
        }
        // The copies belong to the baked tree now; the distributor must not clear them.
        group.distributor->Objects.clear();
    }
}

void TrackBuilder::MoveAttachedObjects(Scenode& root) {
    const std::vector<TrackAttach*> attachments = ComponentsOf<TrackAttach>(node());
    // Without this check a track with no attachments would get an empty group node.
    if (attachments.empty()) {
        return;
    }
    Scenode& group = world().CreateNode("AttachedObjects", &root);
    for (TrackAttach* attachment : attachments) {
        if (attachment->Object) {
            attachment->Object->SetParent(&group, true);
            // Likewise: destroying the attachment later must leave the baked object alone.
            attachment->Object = nullptr;
        }
    }
}

// Makes a fresh instance at the pose of the placed piece, which itself stays under the builder.
// Changes made by hand to the placed piece are therefore not carried over.
void TrackBuilder::CopyPiece(Scenode& root, bool enabled,
                             const std::optional<engine::Template>& prefab,
                             const engine::Ref<Scenode>& piece) {
    if (!enabled || !prefab || !piece) {
        return;
    }
    Scenode& copy =
        world().Instantiate(*prefab, piece->transform().position(), piece->transform().rotation());
    copy.SetParent(&root, true);
}

Scenode& TrackBuilder::InstantiateBakedTrack() {
    FindReferences();
    Scenode* root = nullptr;
    world().Build([&] {
        root = &world().CreateNode(BakeFileName);
        Scenode& meshNode = world().CreateNode("Mesh", root);
        meshNode.AddComponent<engine::MeshFilter>().setMesh(_filter->mesh());
        meshNode.AddComponent<engine::MeshRenderer>().setSharedMaterials(
            _renderer->sharedMaterials());
        // Before the first build there is no mesh to take triangles from, so the collider is left
        // out.
        if (GenerateCollider && _filter->mesh()) {
            AddMeshCollider(meshNode, *_filter->mesh());
        }
        const std::vector<BakedGroup> groups = CreateDistributedGroups(*root);
        MoveAttachedObjects(*root);
        // The mesh sits at the origin and the attachments were placed without the builder's
        // position; moving the root brings both to where the builder shows them. Distributed
        // objects and end pieces already include that position, so they join after the move
        // and keep their world poses instead of being moved twice.
        root->transform().setPosition(transform().position());
        // With the builder at x = 10, an attached object at x = 4 has just moved to 14 with the
        // root. A distributed object already at 14 joins now and stays there.
        MoveDistributedObjects(groups);
        CopyPiece(*root, EnableStartSnapping, StartPrefab, _startTransform);
        CopyPiece(*root, EnableEndingSnapping, EndingPrefab, _endingTransform);
        root->AddComponent<TrackInfo>().Track = Info->Track;
    });
    // The builder still has its own mesh and end pieces in the same place as the copy, so leaving
    // it on would show both.
    node().SetActive(false);
    return *root;
}

}  // namespace Brevane::TrackBuilder
