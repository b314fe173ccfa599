/*
 * Makes the recipe for a boss: building it puts a BossManager on the root, publishes the height to
 * aim at and ties the manager to the finale's two outcome events.
 */
#include "game/Templates/BossTemplate.h"

#include "engine/scene/Scenode.h"
#include "game/Gameplay/BossManager.h"

engine::Template BossTemplate::Make(const PieceTemplates& pieces, GameAssets& assets, int level,
                                    PieceTypes type) {
    engine::Template boss;
    boss.name = "Boss";
    boss.build = [&pieces, &assets, level, type](engine::Scenode& root) {
        auto& manager = root.AddComponent<BossManager>();
        manager.level = engine::ValueRef<int>(level);
        manager.pieceParent = &root.transform();
        manager.pieceType = type;
        manager.allPieces = pieces.BossSized();
        manager.tag = "Boss";
        const float height =
            PieceTemplates::HeightOf(manager.pieceType) * PieceTemplates::kBossScale;
        // Read from the root's height once, during the build, so moving the boss later leaves it
        // stale. A boss 2 units tall standing at 0.4 gives 0.4 + 1.5 = 1.9.
        assets.bossAimHeight.SetValue(root.transform().position().y + height * kAimShare);
        assets.playerReachedEndWithState.Register(
            manager, [&manager](bool won) { manager.OnPlayerReachedEndWithState(won); });
        assets.bossWon.Register(manager, [&manager] { manager.OnLevelLose(); });
    };
    return boss;
}
