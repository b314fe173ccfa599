/*
 * Replays the target's pose one frame late: OnStart records a first pose, OnUpdate applies the
 * record, and OnAfterUpdate refreshes it.
 */
#include "game/Utility/FollowLastFramesLateUpdate.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

void FollowLastFramesLateUpdate::OnStart() {
    if (!target) {
        setEnabled(false);
        return;
    }
    // Read before SetParent, while the local rotation is still relative to the old parent.
    rotationOffset = transform().localRotation();
    node().SetParent(nullptr, true);
    Record();
}

void FollowLastFramesLateUpdate::Record() {
    lastFramePos = target->transform().position();
    lastFrameRot = target->transform().rotation();
}

void FollowLastFramesLateUpdate::OnUpdate() {
    transform().setPosition(lastFramePos);
    transform().setRotation(lastFrameRot * rotationOffset);
}

void FollowLastFramesLateUpdate::OnAfterUpdate() {
    if (!target || target->isDestroyed()) {
        world().Destroy(node());
        return;
    }
    Record();
}
