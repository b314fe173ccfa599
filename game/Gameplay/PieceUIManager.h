#pragma once

#include <string>

#include "engine/render/Text.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/shared/ValueRef.h"

// Writes a piece's level into the label above it.
class PieceUIManager : public engine::Behaviour {
public:
    engine::ValueRef<int> currentLevel;
    engine::Ref<engine::Text> text;
    std::string pre;

    // The label always shows the level held in currentLevel; the argument only announces that
    // it changed.
    void OnPlayerLevelChanged(int _currentLevel);
};
