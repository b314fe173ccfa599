/*
 * Hands out the world's own touch list by reference, unfiltered and uncopied.
 */
#include "game/Gameplay/InputHelper.h"

#include "engine/scene/World.h"

TouchCreator InputHelper::lastFakeTouch;

const std::vector<engine::Touch>& InputHelper::GetTouches(engine::World& world) {
    return world.input().touches();
}
