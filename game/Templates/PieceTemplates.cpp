#include "game/Templates/PieceTemplates.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/Gameplay/PieceColorController.h"
#include "game/Gameplay/PieceUIManager.h"
#include "game/Presentation/PieceAnimatorController.h"
#include "game/Presentation/PieceClips.h"
#include "game/Procedural/PieceMeshes.h"

namespace {

const float kHeights[PieceTemplates::kCount] = {1.0f, 1.15f, 1.3f, 1.45f, 1.6f, 1.75f};
// Space between a piece's top and its label.
constexpr float kLabelGap = 0.4f;
// Shadow radius in the look's own units (the shapes are one unit tall).
constexpr float kShadowRadius = 0.6f;

std::size_t IndexOf(PieceTypes type) {
    return static_cast<std::size_t>(type);
}

// Height bands a shape's outline is measured in.
constexpr int kOutlineBands = 10;

// The shape's outline seen from behind and from the side, as the width and depth of a box as
// tall as the shape that covers as much: the mean extent of its vertices over height bands of
// the modelled unit height. A Knight's head is a thin fin across the road and long along it,
// a Rook a broad tower.
engine::Vec2 Footprint(PieceTypes type) {
    std::array<engine::Vec2, kOutlineBands> lowest, highest;
    lowest.fill({1e9f, 1e9f});
    highest.fill({-1e9f, -1e9f});
    for (const engine::Vec3& v : PieceMeshes::Shared(type)->vertices()) {
        const int band = std::clamp(static_cast<int>(v.y * kOutlineBands), 0, kOutlineBands - 1);
        const auto i = static_cast<std::size_t>(band);
        lowest[i] = {std::min(lowest[i].x, v.x), std::min(lowest[i].y, v.z)};
        highest[i] = {std::max(highest[i].x, v.x), std::max(highest[i].y, v.z)};
    }
    engine::Vec2 sum;
    int bands = 0;
    for (std::size_t i = 0; i < lowest.size(); ++i) {
        if (highest[i].x >= lowest[i].x) {
            sum = sum + (highest[i] - lowest[i]);
            ++bands;
        }
    }
    return bands > 0 ? sum * (1.0f / static_cast<float>(bands)) : engine::Vec2{};
}

// The root is the middle of the box, where the body's mass is centred: a piece knocked onto its
// side lies there, where one weighted at its base would swing upright again.
void AddBody(engine::Scenode& root, const engine::Vec3& size) {
    auto& body = root.AddComponent<engine::RigidBody>();
    body.setIsKinematic(true);
    root.AddComponent<engine::BoxCollider>().setSize(size);
}

// One material for every piece: the side's colour comes from each renderer's own tint.
const std::shared_ptr<engine::Material>& PieceMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto made = engine::Material::Create("Standard");
        made->SetColor("_Color", engine::Color::White());
        return made;
    }();
    return material;
}

}  // namespace

PieceTemplates::PieceTemplates(PieceColors& colors) {
    for (int i = 0; i < kCount; ++i) {
        const auto type = static_cast<PieceTypes>(i);
        _pieces[static_cast<std::size_t>(i)] = Make(type, colors, 1.0f);
        _bossPieces[static_cast<std::size_t>(i)] = Make(type, colors, kBossScale);
    }
}

const engine::Template& PieceTemplates::Get(PieceTypes type) const {
    return _pieces.at(IndexOf(type));
}

std::vector<const engine::Template*> PieceTemplates::All() const {
    return Pointers(_pieces);
}

std::vector<const engine::Template*> PieceTemplates::BossSized() const {
    return Pointers(_bossPieces);
}

std::vector<const engine::Template*> PieceTemplates::Pointers(
    const std::array<engine::Template, kCount>& pieces) {
    std::vector<const engine::Template*> all;
    for (const engine::Template& piece : pieces) {
        all.push_back(&piece);
    }
    return all;
}

engine::Scenode& PieceTemplates::AddLook(engine::Scenode& parent, PieceTypes type,
                                         PieceColors& colors, float scale) {
    engine::Scenode& mesh = parent.world().CreateNode("Mesh", &parent);
    // The shapes are modelled one unit tall.
    mesh.transform().setLocalScale(engine::Vec3::One() * (HeightOf(type) * scale));
    mesh.AddComponent<engine::MeshFilter>().setMesh(PieceMeshes::Shared(type));
    auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
    renderer.setSharedMaterial(PieceMaterial());
    // The clips move this node, under the piece's root: physics and the track move the root.
    PieceAnimatorController::Fill(mesh.AddComponent<engine::Animator>(),
                                  PieceClips::Shared().For(type));
    // Under the piece's base, which is a little narrower than the modelled unit height.
    mesh.AddComponent<engine::BlobShadow>().radius = kShadowRadius;
    auto& tint = mesh.AddComponent<PieceColorController>();
    tint.Mesh = &renderer;
    tint.Colors = &colors;
    return mesh;
}

PieceUIManager& PieceTemplates::AddLabel(engine::Scenode& root, float height, float letterSize) {
    PieceUIManager& levelLabel = AddLevelText(root);
    ShowOver(levelLabel.text->node(), *levelLabel.text, height, letterSize);
    return levelLabel;
}

PieceUIManager& PieceTemplates::AddLevelText(engine::Scenode& root) {
    engine::Scenode& label = root.world().CreateNode("Label", &root);
    auto& levelLabel = root.AddComponent<PieceUIManager>();
    levelLabel.text = &label.AddComponent<engine::Text>();
    return levelLabel;
}

engine::WorldLabel& PieceTemplates::ShowOver(engine::Scenode& node, engine::Text& text,
                                             float height, float letterSize) {
    auto& shown = node.AddComponent<engine::WorldLabel>();
    shown.source = &text;
    shown.offset = {0.0f, height + kLabelGap, 0.0f};
    shown.size = letterSize;
    return shown;
}

float PieceTemplates::HeightOf(PieceTypes type) {
    return kHeights[IndexOf(type)];
}

// The size is built into the shapes rather than set on a node's scale, so that the body's box
// and the label's height match the look whatever parent the copy is put under; the box is
// fitted to the shape's outline, so a piece is hit where it is seen.
engine::Template PieceTemplates::Make(PieceTypes type, PieceColors& colors, float scale) {
    engine::Template piece;
    piece.name = std::string(kPieceTypeNames[IndexOf(type)]);
    const float height = HeightOf(type) * scale;
    const engine::Vec2 footprint = Footprint(type) * height;
    piece.build = [type, height, footprint, scale, &colors](engine::Scenode& root) {
        AddBody(root, {footprint.x, height, footprint.y});
        // The pieces built from these templates stand on the road and meet the player's side
        // coming up behind them: they face back down the road, so that a strike lunges at the
        // player and a knock-back falls away from it.
        engine::Scenode& facing = root.world().CreateNode("Facing", &root);
        facing.transform().setLocalPosition({0.0f, -height * 0.5f, 0.0f});
        facing.transform().setLocalRotation(engine::Quat::Euler(0.0f, 180.0f, 0.0f));
        AddLook(facing, type, colors, scale);
        AddLabel(root, height * 0.5f);
    };
    return piece;
}
