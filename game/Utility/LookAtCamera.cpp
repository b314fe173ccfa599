/*
 * Rebuilds the node's rotation each frame from LookAt, so the extra turns multiplied on afterwards
 * do not pile up. While there is no main camera, the rotation is left as it is.
 */
#include "game/Utility/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

void LookAtCamera::OnStart() {
    _original = transform().rotation();
}

void LookAtCamera::OnAfterUpdate() {
    if (worldUp.SqrMagnitude() == 0.0f) {
        worldUp = engine::Vec3::Up();
    }
    const engine::Camera* camera = engine::Camera::Main(world());
    if (!camera) {
        return;
    }
    engine::Transform& t = transform();
    t.LookAt(camera->transform().position(), worldUp);
    if (KeepOriginalRotation) {
        t.setRotation(t.rotation() * _original);
    }
    t.setRotation(t.rotation() * engine::Quat::Euler(additionalRotation));
}
