/*
 * These tests drive EvolutionManager through level loads and level changes, and check the level,
 * the stage, the visual shown and the order of announcements. The fixture wires shared variables
 * and event channels into the manager and records what they raise as strings such as "stage(1)".
 * With its settings the stage is (level - 1) / 3 in whole numbers, while the visual stops at the
 * last of six. A load has to come before any level change, since it sets the starting level and
 * shows the first visual.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/World.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedVar.h"
#include "game/Gameplay/EvolutionManager.h"
#include "tests/support/EventRecorder.h"

namespace {

using Sequence = std::vector<std::string>;

// The player's piece with six visuals, three levels a stage (Pawn 1-3 ... King 16+), the
// level and the stage in shared variables, and every announcement recorded in order.
struct Evolution {
    static constexpr int kVisuals = 6;

    // The level and stage variables and the channels are declared below the manager but already
    // exist when this body runs, so it can hand them over. Only the recorder's watching makes
    // order across the separate channels visible.
    Evolution() {
        for (int i = 0; i < kVisuals; ++i) {
            manager.levelsScenodes.emplace_back(world.CreateNode("look", &piece));
        }
        manager.evolveEvery = engine::ValueRef<int>(3);
        manager.baseLevel = engine::ValueRef<int>(1);
        manager.currentLevel = engine::ValueRef<int>(level);
        manager.currentEvolutionIndex = engine::ValueRef<int>(stage);
        manager.onEvolutionIndexChanged = stageShown;
        manager.onLevelChanged = levelChanged;
        // The effect is a plain callback, so it is passed on to a channel to be recorded in
        // sequence with the stage and level events.
        manager.evolutionFX.Add([this] { fx.Raise(); });
        recorder.Watch(stageShown, "stage");
        recorder.Watch(levelChanged, "level");
        recorder.Watch(fx, "fx");
    }
    // A level load at `base`, the first stage shown already behind us.
    void LoadAt(int base) {
        manager.baseLevel = engine::ValueRef<int>(base);
        // Loading announces a stage and a level of its own; the Clear that follows keeps them out
        // of what a test compares.
        manager.OnLevelLoad();
        recorder.Clear();
    }
    // Goes through all visuals instead of stopping at the first active one, so that a second one
    // left on is reported. Returns -1 when none is active.
    int ActiveVisual() const {
        int active = -1;
        for (int i = 0; i < kVisuals; ++i) {
            if (manager.levelsScenodes[i]->activeSelf()) {
                EXPECT_EQ(active, -1) << "more than one visual shown";
                active = i;
            }
        }
        return active;
    }
    engine::Scenode* Visual(int i) const { return manager.levelsScenodes[i].Get(); }

    // Declaration order is also lifetime order: the world comes first because piece and manager
    // are references into it, and the recorder comes last so that it is destroyed before the
    // channels it watches.
    engine::World world;
    engine::Scenode& piece = world.CreateNode("Piece");
    EvolutionManager& manager = piece.AddComponent<EvolutionManager>();
    engine::SharedVar<int> level{"playerLevel", 0};
    engine::SharedVar<int> stage{"evolutionIndex", 0};
    engine::EventChannel<int> stageShown;
    engine::EventChannel<int> levelChanged;
    engine::EventChannel<> fx;
    EventRecorder recorder;
};

// A visual is switched only when the stage changes: 3 to 4 crosses from 2 / 3 = 0 to 3 / 3 = 1,
// while 4 to 5 stays in stage 1. A jump over several stages, 1 to 10, announces only the last one.
// At 19 the stage variable becomes 18 / 3 = 6 but the announcement carries the capped visual index
// 5.
TEST(EvolutionManager, LevelChangesSwitchVisualsAtBandEdgesOnly) {
    struct Case {
        int from;
        int change;
        int level;
        int stage;   // currentEvolutionIndex, unclamped
        int visual;  // shown
        Sequence announced;
    };
    const Case cases[] = {
        {1, 1, 2, 0, 0, {"level(2)"}},
        {3, 1, 4, 1, 1, {"stage(1)", "fx", "level(4)"}},
        {4, 1, 5, 1, 1, {"level(5)"}},
        {4, -1, 3, 0, 0, {"stage(0)", "fx", "level(3)"}},
        {7, 0, 7, 2, 2, {"level(7)"}},
        {1, 9, 10, 3, 3, {"stage(3)", "fx", "level(10)"}},
        {15, 1, 16, 5, 5, {"stage(5)", "fx", "level(16)"}},
        {16, -1, 15, 4, 4, {"stage(4)", "fx", "level(15)"}},
        // Past the last visual the stage keeps counting and the last visual is applied again.
        {18, 1, 19, 6, 5, {"stage(5)", "fx", "level(19)"}},
        {19, 1, 20, 6, 5, {"level(20)"}},
        // Never below 1.
        {3, -10, 1, 0, 0, {"level(1)"}},
        {5, -10, 1, 0, 0, {"stage(0)", "fx", "level(1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.change));
        Evolution evolution;
        evolution.LoadAt(c.from);
        evolution.manager.OnLevelChanged(c.change);
        EXPECT_EQ(evolution.level.Value(), c.level);
        EXPECT_EQ(evolution.stage.Value(), c.stage);
        EXPECT_EQ(evolution.ActiveVisual(), c.visual);
        // GetCurrentLevel gives the node of the shown visual, not the level number.
        EXPECT_EQ(evolution.manager.GetCurrentLevel(), evolution.Visual(c.visual));
        // The order is part of the contract: stage first, then the effect, then the level, which
        // is announced even for a change of 0.
        EXPECT_EQ(evolution.recorder.Sequence(true), c.announced);
    }
}

// A base level of 0 or -4 is raised to 1 before the stage is worked out. Base 20 gives stage 19 /
// 3 = 6, but visual 5 is shown and announced.
TEST(EvolutionManager, LevelLoadStartsAtBaseLevelButNeverBelowOne) {
    struct Case {
        int base;
        int level;
        int stage;
        int visual;
    };
    const Case cases[] = {
        {1, 1, 0, 0}, {0, 1, 0, 0}, {-4, 1, 0, 0}, {4, 4, 1, 1}, {16, 16, 5, 5}, {20, 20, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        Evolution evolution;
        evolution.manager.baseLevel = engine::ValueRef<int>(c.base);
        evolution.manager.OnLevelLoad();
        EXPECT_EQ(evolution.level.Value(), c.level);
        EXPECT_EQ(evolution.stage.Value(), c.stage);
        EXPECT_EQ(evolution.ActiveVisual(), c.visual);
        EXPECT_EQ(evolution.manager.GetCurrentLevel(), evolution.Visual(c.visual));
        // The very first stage shown plays no effect.
        EXPECT_EQ(evolution.recorder.Sequence(true),
                  (Sequence{"stage(" + std::to_string(c.visual) + ")",
                            "level(" + std::to_string(c.level) + ")"}));
    }
}

TEST(EvolutionManager, EveryLaterLevelLoadReappliesTheStageQuietlyAndTheRunsStagesPlayTheEffect) {
    Evolution evolution;
    evolution.manager.OnLevelLoad();
    // 1 + 5 = 6, and (6 - 1) / 3 = 1, so the next load really has a stage to go back from.
    evolution.manager.OnLevelChanged(5);  // level 6, stage 1
    evolution.recorder.Clear();
    // Watched only from here on, so the index's own steps appear beside the announcements. The -1
    // expected below is no real stage: it makes stage 0 count as a change, so it is applied even
    // when it was already the current one.
    evolution.recorder.Watch(evolution.stage, "index");

    // Setting the piece back to its first shape is no evolution to celebrate.
    evolution.manager.OnLevelLoad();
    EXPECT_EQ(evolution.recorder.Sequence(true),
              (Sequence{"index(-1)", "index(0)", "stage(0)", "level(1)"}));

    // Same stage as before the load: still applied again.
    evolution.recorder.Clear();
    evolution.manager.OnLevelLoad();
    EXPECT_EQ(evolution.recorder.Sequence(true),
              (Sequence{"index(-1)", "index(0)", "stage(0)", "level(1)"}));
    EXPECT_EQ(evolution.ActiveVisual(), 0);

    // A stage reached in the run that follows is one.
    evolution.recorder.Clear();
    evolution.manager.OnLevelChanged(3);  // level 4, stage 1
    EXPECT_EQ(evolution.recorder.Sequence(true),
              (Sequence{"index(1)", "stage(1)", "fx", "level(4)"}));
}

// The preview has its own level and must leave the game's state alone. The load at 8 gives stage 7
// / 3 = 2, and that stays the current visual in the manager's books whichever one is displayed.
// Levels below 1 show visual 0, and 100 is capped at 5.
TEST(EvolutionManager, OfflineVisualTouchesNoState) {
    struct Case {
        int level;
        int visual;
    };
    const Case cases[] = {{0, 0}, {-3, 0}, {3, 0}, {4, 1}, {15, 4}, {16, 5}, {100, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Evolution evolution;
        evolution.LoadAt(8);  // stage 2
        // Watching the variables themselves would also reveal a value that was changed and then
        // put back, which the final comparisons would miss.
        evolution.recorder.Watch(evolution.level, "levelVar");
        evolution.recorder.Watch(evolution.stage, "index");

        evolution.manager.UpdateVisualOffline(c.level);
        EXPECT_EQ(evolution.ActiveVisual(), c.visual);
        EXPECT_EQ(evolution.manager.GetCurrentLevel(), evolution.Visual(2));
        EXPECT_EQ(evolution.level.Value(), 8);
        EXPECT_EQ(evolution.stage.Value(), 2);
        EXPECT_TRUE(evolution.recorder.entries().empty());
    }
}

TEST(EvolutionManager, ResetObjectsUndoesEveryVisualsScaleOnly) {
    Evolution evolution;
    evolution.LoadAt(5);
    evolution.manager.GetCurrentLevel()->transform().setLocalScale({3, 3, 3});
    // Visual 4 is hidden while level 5 shows visual 1, so this proves that the reset reaches
    // inactive visuals too. Its moved position must survive.
    evolution.Visual(4)->transform().setLocalScale({0.5f, 2, 1});
    evolution.Visual(4)->transform().setLocalPosition({0, 1, 0});

    evolution.manager.ResetObjects();
    for (int i = 0; i < Evolution::kVisuals; ++i) {
        EXPECT_EQ(evolution.Visual(i)->transform().localScale(), engine::Vec3::One()) << i;
    }
    EXPECT_EQ(evolution.Visual(4)->transform().localPosition(), (engine::Vec3{0, 1, 0}));
    EXPECT_EQ(evolution.ActiveVisual(), 1);
    EXPECT_TRUE(evolution.recorder.entries().empty());
}

}  // namespace
