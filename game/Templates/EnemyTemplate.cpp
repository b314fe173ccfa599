/*
 * Makes the recipe for an enemy: each build adds a child node for the piece, then sets up the
 * handler that fills it and the manager that holds the push's force and delay.
 */
#include "game/Templates/EnemyTemplate.h"

#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "engine/shared/ValueRef.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Gameplay/EnemyPieceHandler.h"

engine::Template EnemyTemplate::Make(const PieceTemplates& pieces, const Settings& settings) {
    engine::Template enemy;
    enemy.name = "Enemy";
    // Settings are copied because the caller's may be gone before the first build; the pieces are
    // only referenced.
    enemy.build = [&pieces, settings](engine::Scenode& root) {
        engine::Scenode& pieceParent = root.world().CreateNode("Piece", &root);
        auto& handler = root.AddComponent<EnemyPieceHandler>();
        handler.level = engine::ValueRef<int>(settings.level);
        handler.pieceParent = &pieceParent.transform();
        handler.pieceType = settings.pieceType;
        handler.allPieces = pieces.All();
        handler.tag = settings.tag;
        auto& manager = root.AddComponent<EnemyManager>();
        manager.force = engine::ValueRef<int>(settings.force);
        manager.delay = settings.delay;
    };
    return enemy;
}
