/*
 * Sets one instance of a prefab at the start of a chosen track segment and destroys it together
 * with the component. Creation makes sure the node has a TrackInfo, which Place looks up on first
 * use. Place then limits Index, reuses or makes the object, and gives it the pose of the anchor.
 */
#include "game/TrackBuilder/TrackAttach.h"

#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/scene/World.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackInfo.h"

namespace Brevane::TrackBuilder {

void TrackAttach::OnCreate() {
    if (!node().GetComponent<TrackInfo>()) {
        node().AddComponent<TrackInfo>();
    }
}

void TrackAttach::OnDestroy() {
    if (Object) {
        world().DestroyImmediate(*Object);
    }
}

void TrackAttach::FindReferences() {
    if (!_info) {
        _info = node().GetComponent<TrackInfo>();
    }
}

void TrackAttach::Place(bool force) {
    if (!ObjectPrefab) {
        return;
    }
    FindReferences();
    const Track& track = *_info->Track;
    const int last = track.SegmentCount() - 1;
    // The limit is written back to the public field: with four segments last is 3, so an Index of
    // 7 is stored as 3 and 0 as 1.
    if (Index < 1) {
        Index = 1;
    } else if (Index > last) {
        Index = last;
    }
    // On a one-segment track the limits cross and an Index below 1 ends as 1, past the end.
    if (Index > last) {
        engine::Log::Warning("TrackAttach: Index " + std::to_string(Index) +
                             " names no segment of the track on " + node().name());
        return;
    }
    const PointInfo point = track.GetPointFromAnchorIndex(Index);
    if (Object && force) {
        world().DestroyImmediate(*Object);
    }
    if (!Object) {
        Object = &world().Instantiate(*ObjectPrefab);
    }
    Object->transform().setPosition(point.Position);
    Object->transform().setRotation(
        engine::Quat::LookRotation(point.Velocity.Normalized(), engine::Vec3::Up()));
    Object->SetParent(&node(), true);
}

}  // namespace Brevane::TrackBuilder
