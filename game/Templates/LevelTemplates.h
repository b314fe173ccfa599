#pragma once

#include <memory>

#include "engine/scene/Template.h"
#include "engine/shared/SharedList.h"
#include "game/Assets/GameAssets.h"
#include "game/Gameplay/LevelDataBuilder.h"
#include "game/Gameplay/PieceTypes.h"
#include "game/LevelFiles/LevelLibrary.h"
#include "game/Procedural/PropCatalogue.h"
#include "game/Templates/PieceTemplates.h"

// Turns the level files into level templates: each recipe builds the level object afresh, with
// its track, its enemies standing on the track and the end-of-track marker.
class LevelTemplates {
public:
    // How hard a knocked-away enemy is pushed, and after how long.
    static constexpr int kEnemyForce = 600;
    static constexpr float kEnemyPushDelay = 0.1f;

    // How far past the end marker the boss waits.
    static constexpr float kBossBeyondEnd = 6.0f;

    // The pieces and assets must outlive every level made from these templates.
    LevelTemplates(const PieceTemplates& pieces, GameAssets& assets)
        : _pieces(pieces), _assets(assets) {}

    engine::Template Make(const LevelData& level) const;
    // Fills the level set and the skippable list in the library's order.
    void Fill(const LevelLibrary& library, engine::SharedList<engine::Template>& levelSet,
              engine::SharedList<int>& skippable) const;

    // The level's cast as the authoring records put it: every enemy's shape and level in file
    // order (replacing any before), and the boss's shape. A shape the file does not name follows
    // the level.
    static void Describe(const LevelData& level, LevelDataBuilder& described);

    const PropCatalogue& props() const { return *_props; }

private:
    const PieceTemplates& _pieces;
    GameAssets& _assets;
    // Shared with the recipes, which make their props when first built.
    std::shared_ptr<const PropCatalogue> _props = std::make_shared<const PropCatalogue>();
};
