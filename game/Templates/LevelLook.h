#pragma once

#include "engine/scene/Component.h"
#include "game/LevelFiles/LevelTheme.h"

// Carries its level's theme on the level object, so whatever dresses the stage finds the
// colours of the level just loaded.
class LevelLook : public engine::Component {
public:
    LevelTheme theme;
};
