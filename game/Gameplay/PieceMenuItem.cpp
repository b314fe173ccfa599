/*
 * Goes root by root and has the controllers found there reapply their colour. Repeating this is
 * harmless, because AssignColor sets the tint from the palette outright.
 */
#include "game/Gameplay/PieceMenuItem.h"

#include <vector>

#include "engine/scene/World.h"
#include "game/Gameplay/PieceColorController.h"

void PieceMenuItem::UpdateAllPieces(engine::World& world) {
    std::vector<engine::Scenode*> roots;
    world.CollectRoots(roots);
    std::vector<PieceColorController*> controllers;
    for (engine::Scenode* root : roots) {
        root->GetComponentsInChildren(controllers, true);
        for (PieceColorController* controller : controllers) {
            controller->AssignColor();
        }
    }
}
