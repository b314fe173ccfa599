#include <gtest/gtest.h>

#include <vector>

#include "engine/render/WorldLabel.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Gameplay/PieceUIManager.h"
#include "game/Templates/LevelTemplates.h"
#include "support/RunnerRig.h"

namespace {

using Brevane::TrackBuilder::Track;

// A straight track with an enemy the player's level 5 beats and one it does not.
LevelData TwoEnemies() {
    LevelData level;
    level.name = "Two enemies";
    level.track = Track::FromSaved({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}}, false, 0.0f,
                                   std::nullopt);
    level.enemies = {{10.0f, 0.0f, 5, {}}, {20.0f, 0.0f, 7, {}}};
    level.bossLevel = 9;
    return level;
}

struct NumbersRig : RunnerRig {
    NumbersRig() {
        LevelTemplates templates{pieces, assets};
        level = &world.Instantiate(templates.Make(TwoEnemies()));
        player->evolution->OnLevelLoad();
        playerLevel.SetValue(5);
        assets.onPlayerLevelChanged.Raise(5);
        Frames(1);
        level->GetComponentsInChildren(enemies);
    }
    const engine::WorldLabel& LabelOf(const EnemyManager& enemy) const {
        return *enemy.node().GetComponentInChildren<engine::WorldLabel>();
    }
    engine::Scenode* level = nullptr;
    std::vector<EnemyManager*> enemies;
};

}  // namespace

TEST(LevelNumbers, AnEnemysNumberSaysWhetherThePlayerBeatsItNowByColourAndByMark) {
    NumbersRig rig;
    ASSERT_EQ(rig.enemies.size(), 2u);
    struct Case {
        int playerLevel;
        const char* weaker;    // the level-5 enemy's label
        const char* stronger;  // the level-7 enemy's label
        bool strongerBoxed;
    };
    const Case cases[] = {
        {5, "5", "!7", true},  // a tie is a win for the player's piece
        {7, "5", "7", false},  // grown to the enemy's level: beatable now
        {4, "!5", "!7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerLevel);
        rig.playerLevel.SetValue(c.playerLevel);
        rig.assets.onPlayerLevelChanged.Raise(c.playerLevel);
        const engine::WorldLabel& weaker = rig.LabelOf(*rig.enemies[0]);
        const engine::WorldLabel& stronger = rig.LabelOf(*rig.enemies[1]);
        EXPECT_EQ(weaker.shownText(), c.weaker);
        EXPECT_EQ(stronger.shownText(), c.stronger);
        EXPECT_EQ(stronger.badge.a > 0.0f, c.strongerBoxed);
        // Beatable and not differ in hue as well: green over red, or orange over blue.
        const engine::Color strongerColor = stronger.shownColor();
        EXPECT_EQ(strongerColor.g > strongerColor.r, !c.strongerBoxed);
    }
}

TEST(LevelNumbers, ThePlayersNumberSitsJustOverTheShapeItShowsAndRisesWithIt) {
    NumbersRig rig;
    std::vector<engine::WorldLabel*> shown;
    rig.piece->GetComponentsInChildren(shown);
    ASSERT_EQ(shown.size(), 1u) << "one number, over the look in use";
    const engine::Scenode& shape = rig.player->animation->currentAnimation->node();
    const float top = shape.transform().lossyScale().y;  // the shapes are modelled one unit tall
    EXPECT_NEAR(shown[0]->anchor().y, top + 0.4f, 1e-3f);
    EXPECT_LT(shown[0]->anchor().y, PieceTemplates::HeightOf(PieceTypes::King));

    // Grown in the finale, the piece carries its number up with its head.
    engine::Scenode& grown = *rig.player->evolution->currentObject.Get();
    grown.transform().setLocalScale(grown.transform().localScale() * 1.5f);
    EXPECT_NEAR(shown[0]->anchor().y, top * 1.5f + 0.4f, 1e-3f);
}
