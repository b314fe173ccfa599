#pragma once

#include "engine/scene/Template.h"
#include "engine/shared/SharedList.h"
#include "game/Content/LevelLibrary.h"

// Turns the level files into level templates: each recipe builds the level object afresh.
class LevelTemplates {
public:
    static engine::Template Make(const LevelData& level);
    // Fills the level set and the skippable list in the library's order.
    static void Fill(const LevelLibrary& library, engine::SharedList<engine::Template>& levelSet,
                     engine::SharedList<int>& skippable);
};
