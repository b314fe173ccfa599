/*
 * Finds the level's end point by tag and makes it both follow and look-at target.
 */
#include "game/Camera/VirtualCameraHandler.h"

#include "engine/scene/World.h"

void VirtualCameraHandler::OnLevelLoad() {
    engine::Scenode* endPoint = world().FindWithTag("TrackEndCamera");
    endGameCamera->follow = endPoint;
    endGameCamera->lookAt = endPoint;
}
