#pragma once

#include "engine/core/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/shared/EventChannel.h"

// Announces where a piece met an enemy: halfway between the two, at the pieces' chest height,
// where the sparks of the knock belong.
inline void AnnounceKnock(engine::EventChannel<engine::Vec3>& onKnockAt,
                          const engine::Transform& piece, const engine::Collider& enemy) {
    constexpr float kChestHeight = 0.6f;
    engine::Vec3 between = (piece.position() + enemy.transform().position()) * 0.5f;
    onKnockAt.Raise(between + engine::Vec3{0.0f, kChestHeight, 0.0f});
}
