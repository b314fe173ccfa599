/*
 * Samples the track of the TrackInfo on the same object at even spacing and stands a template copy
 * at each point, turned to the track's direction there. Place removes the earlier copies before
 * making new ones, so a repeated run replaces them.
 */
#include "game/TrackBuilder/TrackDistribute.h"

#include "engine/core/Quat.h"
#include "engine/scene/World.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackInfo.h"

namespace Brevane::TrackBuilder {

using engine::Vec3;

void TrackDistribute::OnCreate() {
    if (!node().GetComponent<TrackInfo>()) {
        node().AddComponent<TrackInfo>();
    }
}

void TrackDistribute::FindReferences() {
    if (!_info) {
        _info = node().GetComponent<TrackInfo>();
    }
}

void TrackDistribute::Clear() {
    for (const auto& object : Objects) {
        // A copy may already be gone, so its reference is tested before use.
        if (object) {
            world().DestroyImmediate(*object);
        }
    }
    Objects.clear();
}

void TrackDistribute::Place() {
    if (!Prefab || Spacing <= 0.0f) {
        return;
    }
    FindReferences();
    Clear();
    const std::vector<Vec3> points = _info->Track->EvaluatePoints(Spacing, 1.0f);
    const Vec3 origin = _info->node().transform().position();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Facing along both neighbours smooths the turn; the ends have one neighbour each.
        Vec3 direction;
        // For points (0,0,0), (0,0,2) and (2,0,2) the middle copy gets (0,0,2) + (2,0,0) =
        // (2,0,2), halfway through the turn.
        if (i + 1 < points.size()) {
            direction += points[i + 1] - points[i];
        }
        if (i > 0) {
            direction += points[i] - points[i - 1];
        }
        engine::Scenode& copy = world().Instantiate(*Prefab);
        // The points are relative to the track object, so its position is added.
        copy.transform().setPosition(points[i] + origin);
        copy.transform().setRotation(
            engine::Quat::LookRotation(direction.Normalized(), Vec3::Up()));
        copy.SetParent(&node(), true);
        Objects.emplace_back(&copy);
    }
}

}  // namespace Brevane::TrackBuilder
