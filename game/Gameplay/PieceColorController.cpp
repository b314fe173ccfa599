/*
 * Looks up the side's colour in the palette and sets it on the renderer; with either one unset, it
 * logs a warning naming the object and leaves the tint alone.
 */
#include "game/Gameplay/PieceColorController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Scenode.h"

void PieceColorController::AssignColor() {
    if (!Mesh) {
        engine::Log::Warning("PieceColorController: Missing \"Mesh\" object on " + node().name());
        return;
    }
    if (!Colors) {
        engine::Log::Warning("PieceColorController: Missing \"Colors\" object on " + node().name());
        return;
    }
    engine::MaterialPropertyBlock block;
    block.SetColor("_Tint", Colors->GetColor(Type));
    Mesh->SetPropertyBlock(block);
}
