#include <gtest/gtest.h>

#include <algorithm>

#include "game/Gameplay/PieceTypes.h"
#include "game/LevelGenerator/LevelFileWriter.h"
#include "game/LevelGenerator/LevelGenerator.h"
#include "support/SessionRig.h"
#include "tools/AutoPilot.h"

namespace {

// The built-in player on generated levels grows into the shape each level's plan offers: a
// breather still changes the piece's shape, the second half of the set makes a Queen, and a
// gauntlet and a big-boss level a King.
TEST(PowerFantasyScenario, TheBuiltInPlayerGrowsIntoTheShapeEachLevelOffers) {
    struct Case {
        int level;  // from 1
        PieceTypes atLeast;
    };
    const Case cases[] = {
        // level  shape a good run reaches
        {7, PieceTypes::King},    // a gauntlet
        {9, PieceTypes::King},    // a big boss
        {10, PieceTypes::Rook},   // a breather: the piece still changes shape once
        {16, PieceTypes::Queen},  // the second half of the set
    };
    LevelGenerator generator(7, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const GeneratedLevel generated = generator.Generate(c.level - 1);
        EXPECT_GE(PieceTypeForLevel(generated.plan.levelToReach), c.atLeast) << "the plan";
        LevelFolder levels({LevelFileWriter::LevelText(generated)});
        SessionRig rig(levels.path());
        ASSERT_TRUE(rig.started) << (rig.problems.empty() ? "" : rig.problems.front());
        rig.session.world().AddSystem<AutoPilot>(rig.session.assets(), rig.session.player());
        int stage = 0;
        bool ended = false;
        GameAssets& assets = rig.session.assets();
        assets.onEvolutionIndexChanged.Register([&](int shown) { stage = std::max(stage, shown); });
        assets.onLevelWin.Register([&] { ended = true; });
        assets.onLevelFail.Register([&] { ended = true; });
        ASSERT_GT(rig.FramesUntil([&] { return ended; }, 60 * 120), 0);
        EXPECT_GE(stage, static_cast<int>(c.atLeast)) << "the run";
    }
}

}  // namespace
