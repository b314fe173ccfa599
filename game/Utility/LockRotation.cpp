/*
 * Captures the world rotation at creation and writes it back each update.
 */
#include "game/Utility/LockRotation.h"

#include "engine/scene/Transform.h"

void LockRotation::OnCreate() {
    initialRotation = transform().rotation();
}

void LockRotation::OnUpdate() {
    transform().setRotation(initialRotation);
}
