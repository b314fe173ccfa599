/*
 * Runs a whole game session and checks the meshes of the player's piece: one shape is visible from
 * the first frame, and each shape keeps its height through a load, a reload and the next level.
 * The shapes are gathered afresh for every check, and the height check needs them in PieceTypes
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/Templates/PieceTemplates.h"
#include "support/SessionRig.h"

namespace {

// The player's shapes, in stage order, as the scene holds them: each shape's drawn mesh.
std::vector<engine::Scenode*> PlayerShapes(GameSession& session) {
    std::vector<engine::MeshRenderer*> renderers;
    // The true argument includes inactive nodes; without it the hidden shapes would be missing and
    // the size checks would fail.
    session.player().piece->GetComponentsInChildren(renderers, true);
    std::vector<engine::Scenode*> shapes;
    for (engine::MeshRenderer* renderer : renderers) {
        shapes.push_back(&renderer->node());
    }
    return shapes;
}

int ShownShapes(GameSession& session) {
    int shown = 0;
    for (engine::Scenode* shape : PlayerShapes(session)) {
        shown += shape->activeInHierarchy() ? 1 : 0;
    }
    return shown;
}

TEST(PlayerLooks, OnlyOneShapeIsShownFromTheVeryFirstFrame) {
    SessionRig rig;
    ASSERT_TRUE(rig.started);
    ASSERT_EQ(PlayerShapes(rig.session).size(), static_cast<std::size_t>(PieceTemplates::kCount));
    // The first frame is drawn before the level has loaded.
    rig.Frames(1);
    EXPECT_EQ(ShownShapes(rig.session), 1);
    rig.Frames(5);
    EXPECT_EQ(ShownShapes(rig.session), 1);
}

TEST(PlayerLooks, EveryShapeKeepsItsOwnHeightThroughLevelLoadsAndReloads) {
    SessionRig rig;
    ASSERT_TRUE(rig.started);
    GameAssets& assets = rig.session.assets();
    auto expectHeights = [&](const char* when) {
        const std::vector<engine::Scenode*> shapes = PlayerShapes(rig.session);
        ASSERT_EQ(shapes.size(), static_cast<std::size_t>(PieceTemplates::kCount));
        for (int type = 0; type < PieceTemplates::kCount; ++type) {
            // The position in the list is cast to PieceTypes, so a different order would compare a
            // shape with another's height.
            const float height = PieceTemplates::HeightOf(static_cast<PieceTypes>(type));
            EXPECT_NEAR(shapes[static_cast<std::size_t>(type)]->transform().localScale().y, height,
                        1e-4f)
                << when << ", shape " << type;
        }
    };
    rig.Frames(3);
    expectHeights("first load");
    assets.reload.Raise();
    // Long enough for the shape's pop at the level's start to have settled.
    rig.Frames(60);
    expectHeights("reload");
    // Raising the event replaces a played win. The 200 frames leave time for the win panel, which
    // must be active before its button is tapped.
    assets.playerWon.Raise();
    rig.Frames(200);
    ASSERT_TRUE(rig.session.interface().winPanel->activeInHierarchy());
    rig.Tap(*rig.session.interface().winPanel->Find("NextButton"));
    rig.Frames(60);
    expectHeights("next level");
}

}  // namespace
