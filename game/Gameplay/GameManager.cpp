/*
 * Switches the input to single touch when the manager is created.
 */
#include "game/Gameplay/GameManager.h"

#include "engine/scene/World.h"

void GameManager::OnCreate() {
    world().input().setMultiTouchEnabled(false);
}
