#pragma once

#include "engine/scene/Template.h"
#include "game/Assets/GameAssets.h"
#include "game/Gameplay/PieceTypes.h"
#include "game/Templates/PieceTemplates.h"

// The boss waiting past the end of the track: a BossManager tagged "Boss" that builds the piece
// of the given shape, bound to the finale's outcome.
class BossTemplate {
public:
    // How far up its own height the finale's push aims at the boss.
    static constexpr float kAimShare = 0.75f;

    // The pieces and assets must outlive every copy made from the template.
    static engine::Template Make(const PieceTemplates& pieces, GameAssets& assets, int level,
                                 PieceTypes type);
};
