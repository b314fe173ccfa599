/*
 * Eases an object toward the last child of a group and draws a wire box with the size of the
 * group's bounds.
 */
#include "game/Gameplay/ShowGroup.h"

#include <algorithm>

#include "engine/render/DebugDraw.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/Gameplay/PiecesFollowManager.h"

void ShowGroup::Move() {
    const auto& members = parent->node().children();
    if (members.empty()) {
        return;
    }
    const engine::Vec3 current = transform().localPosition();
    // The last child supplies z alone; x and y start from this object's own position.
    const engine::Vec3 target{current.x + offset.x, current.y + offset.y,
                              members.back()->transform().localPosition().z + offset.z};
    // At 0.5 a 0.02 s frame closes 0.01 of the gap; the clamp keeps a long frame from
    // overshooting.
    const float t = std::clamp(smoothTime * world().time().deltaTime(), 0.0f, 1.0f);
    transform().setLocalPosition(engine::Vec3::Lerp(current, target, t));
}

engine::Bounds ShowGroup::GetCenterPoint() const {
    return PiecesFollowManager::BoundsOfChildren(parent->node(), transform().position());
}

namespace {
constexpr engine::Color kShowGroupGuide{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void ShowGroup::OnDrawGuides(engine::DebugDraw& draw) {
    draw.DrawWireBox(engine::Matrix4(), transform().position(), GetCenterPoint().size,
                     kShowGroupGuide);
}
