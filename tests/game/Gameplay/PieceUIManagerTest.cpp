/*
 * Checks the label text a PieceUIManager writes on a level change. Each case builds a fresh world,
 * a shared level and a label under the piece, then calls the handler directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/shared/SharedVar.h"
#include "game/Gameplay/PieceUIManager.h"

namespace {

TEST(PieceUIManager, LabelShowsPrefixAndTheHeldLevelNotTheArgument) {
    struct Case {
        const char* pre;
        int held;
        int argument;
        const char* label;
    };
    // The first row holds 3 but passes 99, so a label of "3" can only come from the shared value.
    const Case cases[] = {
        {"", 3, 99, "3"},
        {"Lv.", 12, 12, "Lv.12"},
        {"Lv ", -2, 0, "Lv -2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::World world;
        engine::Scenode& piece = world.CreateNode("piece");
        auto& label = world.CreateNode("label", &piece).AddComponent<engine::Text>();
        engine::SharedVar<int> level("level", c.held);
        auto& ui = piece.AddComponent<PieceUIManager>();
        ui.currentLevel = engine::ValueRef<int>(level);
        ui.text = &label;
        ui.pre = c.pre;
        ui.OnPlayerLevelChanged(c.argument);
        EXPECT_EQ(label.text, c.label);
    }
}

}  // namespace
