#include "game/Gameplay/EnemyPieceHandler.h"

#include <cstddef>

#include "engine/physics/Collider.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/Gameplay/PieceColorController.h"
#include "game/Gameplay/PieceUIManager.h"

void EnemyPieceHandler::InstantiatePiece() {
    DeleteAllPieces();
    const engine::Template& recipe = *allPieces.at(static_cast<std::size_t>(pieceType));
    // Made where it will stand: made at the origin, every piece of a level would meet every
    // other there in the broadphase until the next physics step.
    engine::Scenode& piece = world().Instantiate(recipe, pieceParent->position(), recipe.rotation);
    piece.SetParent(&pieceParent->node(), true);
    // The piece stands on the parent: the bottom of its body's box at the parent's origin.
    const float base = piece.GetComponent<engine::Collider>()->LocalBounds().Min().y;
    piece.transform().setLocalPosition({0.0f, -base, 0.0f});
    piece.transform().setLocalScale(engine::Vec3::One());
    piece.setTag(tag);

    auto& colors = *piece.GetComponentInChildren<PieceColorController>();
    colors.Type = PieceType::Enemy;
    colors.AssignColor();
    body = piece.GetComponent<engine::RigidBody>();
    animator = piece.GetComponentInChildren<engine::Animator>();

    auto& label = *piece.GetComponent<PieceUIManager>();
    label.currentLevel.SetValue(level.Value());
    label.OnPlayerLevelChanged(level.Value());
}

void EnemyPieceHandler::RefreshColor() {
    node().GetComponentInChildren<PieceColorController>()->AssignColor();
}

void EnemyPieceHandler::DeleteAllPieces() {
    const auto& pieces = pieceParent->node().children();
    for (std::size_t i = pieces.size(); i-- > 0;) {
        world().Destroy(*pieces[i]);
    }
}
