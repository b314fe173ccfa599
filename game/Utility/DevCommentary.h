#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

// A note for the people editing the scene; the game never reads it.
class DevCommentary : public engine::Behaviour {
public:
    std::string commentaryText;
};
