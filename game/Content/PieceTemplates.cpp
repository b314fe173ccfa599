/*
 * Prepares one template per chess piece shape, whose recipe gives a node a body, a tinted and
 * animated mesh child, and a level label. The constructor makes them in the order of the
 * PieceTypes values, and that value is also the index into the names, the heights and _pieces, so
 * the enum and both tables must keep the same order. The recipes refer to the PieceColors passed
 * in, which must outlive them and the pieces they build.
 */
#include "game/Content/PieceTemplates.h"

#include <cstddef>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/Gameplay/PieceColorController.h"
#include "game/Gameplay/PieceUIManager.h"

namespace {

const char* const kNames[PieceTemplates::kCount] = {"Pawn",   "Rook",  "Knight",
                                                    "Bishop", "Queen", "King"};
const float kHeights[PieceTemplates::kCount] = {1.0f, 1.15f, 1.3f, 1.45f, 1.6f, 1.75f};
// Space between a piece's top and its label.
constexpr float kLabelGap = 0.4f;

std::size_t IndexOf(PieceTypes type) {
    return static_cast<std::size_t>(type);
}

void AddBody(engine::Scenode& root, float height) {
    auto& body = root.AddComponent<engine::RigidBody>();
    body.setIsKinematic(true);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.setSize({PieceTemplates::kWidth, height, PieceTemplates::kWidth});
    // The centre sits at half the height so the box stands on the node's origin: a Knight of 1.3
    // is centred at 0.65 and spans 0 to 1.3.
    box.setCenter({0.0f, height * 0.5f, 0.0f});
}

void AddLook(engine::Scenode& root, PieceColors& colors) {
    engine::Scenode& mesh = root.world().CreateNode("Mesh", &root);
    mesh.AddComponent<engine::MeshFilter>();
    auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
    mesh.AddComponent<engine::Animator>();
    auto& tint = mesh.AddComponent<PieceColorController>();
    tint.Mesh = &renderer;
    tint.Colors = &colors;
}

void AddLabel(engine::Scenode& root, float height) {
    engine::Scenode& label = root.world().CreateNode("Label", &root);
    auto& text = label.AddComponent<engine::Text>();
    auto& shown = label.AddComponent<engine::WorldLabel>();
    shown.source = &text;
    // Measured from the piece's origin, so a King's label floats at 1.75 + 0.4 = 2.15.
    shown.offset = {0.0f, height + kLabelGap, 0.0f};
    root.AddComponent<PieceUIManager>().text = &text;
}

}  // namespace

PieceTemplates::PieceTemplates(PieceColors& colors) {
    for (int i = 0; i < kCount; ++i) {
        _pieces[static_cast<std::size_t>(i)] = Make(static_cast<PieceTypes>(i), colors);
    }
}

const engine::Template& PieceTemplates::Get(PieceTypes type) const {
    return _pieces.at(IndexOf(type));
}

// The pointers lead into _pieces, so they are valid just as long as this object lives.
std::vector<const engine::Template*> PieceTemplates::All() const {
    std::vector<const engine::Template*> all;
    for (const engine::Template& piece : _pieces) {
        all.push_back(&piece);
    }
    return all;
}

float PieceTemplates::HeightOf(PieceTypes type) {
    return kHeights[IndexOf(type)];
}

engine::Template PieceTemplates::Make(PieceTypes type, PieceColors& colors) {
    engine::Template piece;
    piece.name = kNames[IndexOf(type)];
    const float height = HeightOf(type);
    // height is copied because the recipe runs after this local is gone; colors stays a reference,
    // so pieces share one palette.
    piece.build = [height, &colors](engine::Scenode& root) {
        AddBody(root, height);
        AddLook(root, colors);
        AddLabel(root, height);
    };
    return piece;
}
