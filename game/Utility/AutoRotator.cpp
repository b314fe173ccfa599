/*
 * Turns the node a little each frame, so 90 degrees per second over 0.02 seconds adds 1.8 degrees.
 */
#include "game/Utility/AutoRotator.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

void AutoRotator::OnUpdate() {
    engine::Transform& t = transform();
    t.setRotation(t.rotation() * engine::Quat::Euler(Speed * world().time().deltaTime()));
}
