#pragma once

#include <array>
#include <vector>

#include "engine/render/Text.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Template.h"
#include "game/Gameplay/PieceColors.h"
#include "game/Gameplay/PieceTypes.h"
#include "game/Gameplay/PieceUIManager.h"

// The six chess pieces as templates for the pieces that stand on the road (enemies and the
// boss). Each copy is a root, at the middle of the piece, with a kinematic rigid body, a solid
// box collider fitted to the shape's outline and its level label's PieceUIManager; a "Facing"
// child, down at the piece's base and turned to look back down the road,
// holding the "Mesh" with the body's renderer, animator and colour controller; and a "Label"
// child with the text that floats over the piece. A body stays kinematic until game code lets
// physics move it.
class PieceTemplates {
public:
    static constexpr int kCount = 6;

    explicit PieceTemplates(PieceColors& colors);
    PieceTemplates(const PieceTemplates&) = delete;
    PieceTemplates& operator=(const PieceTemplates&) = delete;

    const engine::Template& Get(PieceTypes type) const;
    // Indexed by PieceTypes, as a handler's list of pieces is.
    std::vector<const engine::Template*> All() const;
    // The same shapes kBossScale times as large, for the boss of the finale.
    static constexpr float kBossScale = 1.75f;
    std::vector<const engine::Template*> BossSized() const;

    // A piece's looks alone, as a "Mesh" child of `parent`: the shape's mesh, the shared piece
    // material, an animator and the colour controller (which starts on the player's side).
    static engine::Scenode& AddLook(engine::Scenode& parent, PieceTypes type, PieceColors& colors,
                                    float scale = 1.0f);

    // The level floating `height` above `root`: a "Label" child with its text (letters
    // `letterSize` world units tall), and the root's PieceUIManager that writes it.
    static constexpr float kLetterSize = 0.5f;
    // The player's side runs just in front of the camera and reads at a smaller size.
    static constexpr float kNearLetterSize = 0.3f;
    static PieceUIManager& AddLabel(engine::Scenode& root, float height,
                                    float letterSize = kLetterSize);
    // The two halves of a label: the text with the root's PieceUIManager that writes it, and
    // the words shown `height` (plus a gap) over `node`; one text may show over several nodes.
    static PieceUIManager& AddLevelText(engine::Scenode& root);
    static engine::WorldLabel& ShowOver(engine::Scenode& node, engine::Text& text, float height,
                                        float letterSize);

    // Taller pieces for the stronger shapes, so a level band reads from afar.
    static float HeightOf(PieceTypes type);
    static constexpr float kWidth = 0.8f;

private:
    static engine::Template Make(PieceTypes type, PieceColors& colors, float scale);
    static std::vector<const engine::Template*> Pointers(
        const std::array<engine::Template, kCount>& pieces);

    std::array<engine::Template, kCount> _pieces;
    std::array<engine::Template, kCount> _bossPieces;
};
