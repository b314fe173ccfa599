#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/Gameplay/PieceColors.h"
#include "game/Gameplay/PieceType.h"

// Tints a piece's body in the colour of its side.
class PieceColorController : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> Mesh;
    PieceType Type = PieceType::Player;
    PieceColors* Colors = nullptr;

    // The tint goes into the renderer's own property block, so pieces sharing a material can
    // still wear different sides' colours.
    void AssignColor();

protected:
    void OnStart() override { AssignColor(); }
};
