#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/shared/ValueRef.h"
#include "game/Gameplay/PieceTypes.h"

// Builds an enemy's visible piece from the template of its type: tagged, in the enemy colour,
// its label showing the enemy's level. Every child of `pieceParent` is the handler's own.
class EnemyPieceHandler : public engine::Behaviour {
public:
    engine::Ref<engine::RigidBody> body;
    engine::Ref<engine::Animator> animator;
    engine::ValueRef<int> level;
    engine::Transform* pieceParent = nullptr;
    PieceTypes pieceType = PieceTypes::Pawn;
    // Indexed by PieceTypes.
    std::vector<const engine::Template*> allPieces;
    std::string tag;

    void InstantiatePiece();
    void RefreshColor();

protected:
    void OnCreate() override { InstantiatePiece(); }

private:
    void DeleteAllPieces();
};
