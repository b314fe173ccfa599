/*
 * Aims the node afresh each frame, so postRotation does not accumulate.
 */
#include "game/Utility/LookAtTargetScenode.h"

#include "engine/scene/Transform.h"

void LookAtTargetScenode::OnAfterUpdate() {
    // With neither a constant nor a variable there is nothing for Value() to read.
    if (!target.useConstant && !target.variable) {
        return;
    }
    const engine::Scenode* looked = target.Value().Get();
    if (!looked) {
        return;
    }
    if (worldUp.SqrMagnitude() == 0.0f) {
        worldUp = engine::Vec3::Up();
    }
    engine::Transform& t = transform();
    t.LookAt(looked->transform().position(), worldUp);
    t.setRotation(t.rotation() * engine::Quat::Euler(postRotation));
}
