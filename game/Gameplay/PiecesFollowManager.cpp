/*
 * Each frame boxes the crowd's pieces and turns the box's width and centre into the lowest
 * (limit.x) and highest (limit.y) sideways position for the crowd's parent.
 */
#include "game/Gameplay/PiecesFollowManager.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/Scenode.h"

namespace {
// Half the width of the band around the track's centre line that the crowd must stay inside.
constexpr float kHalfTrackWidth = 2.0f;
}  // namespace

engine::Bounds PiecesFollowManager::GetCenterPoint() const {
    return BoundsOfChildren(node(), transform().position());
}

engine::Bounds PiecesFollowManager::BoundsOfChildren(const engine::Scenode& group,
                                                     const engine::Vec3& lonePosition) {
    const auto& children = group.children();
    if (children.size() < 2) {
        return {lonePosition, engine::Vec3::One()};
    }
    // Starting from the first child with no size keeps the world origin from stretching the box.
    engine::Bounds box(children.front()->transform().position(), engine::Vec3::Zero());
    for (const engine::Scenode* child : children) {
        box.Encapsulate(child->transform().position());
    }
    return box;
}

void PiecesFollowManager::OnUpdate() {
    const engine::Bounds box = GetCenterPoint();
    bounds = box.size;
    center = box.center;
    mylimit = node().parent()->transform().InverseTransformPoint(center);
    // Taking out the parent's own shift leaves the crowd centre's offset from it, so sliding alone
    // does not move the limits.
    mylimit.x -= transform().localPosition().x;
    // For a crowd 1 wide whose centre sits 0.5 to the right, the free half is 1.5 and the limits
    // are -2 and 1; at 1 the right edge is exactly at 2.
    const float halfFreeWidth = kHalfTrackWidth - bounds.x * 0.5f;
    limit.y = halfFreeWidth - mylimit.x;
    limit.x = -halfFreeWidth - mylimit.x;
}

namespace {
constexpr engine::Color kGroupGuide{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void PiecesFollowManager::OnDrawGuides(engine::DebugDraw& draw) {
    const engine::Bounds box = GetCenterPoint();
    draw.DrawWireBox(engine::Matrix4(), box.center, box.size, kGroupGuide);
}
