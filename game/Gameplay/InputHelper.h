#pragma once

#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Behaviour.h"
#include "game/Gameplay/TouchCreator.h"

namespace engine {
class World;
}

// The one place the game reads the device's touches.
class InputHelper : public engine::Behaviour {
public:
    // Room for a simulated touch; the touches handed out never include it.
    static TouchCreator lastFakeTouch;

    // This frame's touches in the order the device reported them. The list is the frame's
    // own and stays valid until the next frame begins, so readers copy nothing each frame.
    static const std::vector<engine::Touch>& GetTouches(engine::World& world);
};
