#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"

// An authoring aid: which node a click on this one should select instead.
class SelectParent : public engine::Behaviour {
public:
    engine::Ref<engine::Scenode> targetSelection;
};
