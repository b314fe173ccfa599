/*
 * Turns its node a little each update, scaling the step by frame time so the speed does not depend
 * on frame rate.
 */
#include "game/Utility/DevCameraRotator.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {
constexpr float kDegreesPerSecond = 120.0f;
}

void DevCameraRotator::OnUpdate() {
    engine::Transform& t = transform();
    t.setRotation(t.rotation() *
                  engine::Quat::Euler(0.0f, kDegreesPerSecond * world().time().deltaTime(), 0.0f));
}
