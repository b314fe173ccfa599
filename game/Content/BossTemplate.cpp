/*
 * Builds a template named "Boss" whose build function runs later, against the root node it is
 * handed. There it adds the boss component, fills it in and subscribes it to two game events.
 */
#include "game/Content/BossTemplate.h"

#include "engine/scene/Scenode.h"
#include "game/Gameplay/BossManager.h"

engine::Template BossTemplate::Make(const PieceTemplates& pieces, GameAssets& assets, int level,
                                    PieceTypes type) {
    engine::Template boss;
    boss.name = "Boss";
    // The references to pieces and assets are kept inside the template, so both must outlive it.
    boss.build = [&pieces, &assets, level, type](engine::Scenode& root) {
        auto& manager = root.AddComponent<BossManager>();
        manager.level = engine::ValueRef<int>(level);
        manager.pieceParent = &root.transform();
        manager.pieceType = type;
        manager.allPieces = pieces.All();
        manager.tag = "Boss";
        assets.playerReachedEndWithState.Register(
            manager, [&manager](bool won) { manager.OnPlayerReachedEndWithState(won); });
        assets.bossWon.Register(manager, [&manager] { manager.OnLevelLose(); });
    };
    return boss;
}
