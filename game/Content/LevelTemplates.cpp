/*
 * Copies the loaded levels and skippable indexes into the shared lists, clearing both first so a
 * second Fill does not append duplicates; keeping the library's order is what keeps the indexes
 * pointing at their levels.
 */
#include "game/Content/LevelTemplates.h"

#include "engine/scene/Scenode.h"

engine::Template LevelTemplates::Make(const LevelData& level) {
    engine::Template recipe;
    recipe.name = level.name;
    recipe.build = [](engine::Scenode& /*root*/) {};
    return recipe;
}

void LevelTemplates::Fill(const LevelLibrary& library,
                          engine::SharedList<engine::Template>& levelSet,
                          engine::SharedList<int>& skippable) {
    levelSet.Clear();
    skippable.Clear();
    for (const LevelData& level : library.levels()) {
        levelSet.Add(Make(level));
    }
    for (int index : library.skippable()) {
        skippable.Add(index);
    }
}
