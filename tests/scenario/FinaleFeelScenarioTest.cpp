#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Composition/PlayerComposition.h"
#include "support/SessionRig.h"
#include "support/VibrationLines.h"

namespace {

constexpr int kSecond = 60;

// A straight 30-unit road: `friends` level-1 friends in a row on the centre line, then
// `enemies` level-1 enemies just before the end marker, and a boss of `bossLevel`.
std::string StraightLevel(int friends, int enemies, int bossLevel) {
    std::string text =
        "{\"name\": \"Finale\", \"track\": {\"points\": "
        "[[0,0,0],[0,0,10],[0,0,20],[0,0,30]]}, \"friends\": [";
    for (int i = 0; i < friends; ++i) {
        text += (i ? ", " : "") + std::string("{\"distance\": ") + std::to_string(4 + 1.5 * i) +
                ", \"x\": 0, \"level\": 1}";
    }
    text += "], \"enemies\": [";
    for (int i = 0; i < enemies; ++i) {
        text += (i ? ", " : "") + std::string("{\"distance\": ") + std::to_string(27 + 0.6 * i) +
                ", \"x\": 0, \"level\": 1}";
    }
    return text + "], \"boss\": {\"level\": " + std::to_string(bossLevel) + "}}";
}

TEST(FinaleFeel, EveryMemberGrowsThePieceEvenRightAfterAnEvolution) {
    struct Case {
        const char* name;
        int enemies;  // knocked by the piece just before the end marker
        int shape;    // the shape shown at the end
    };
    // Three knocks take the piece from level 1 to 4, a Rook.
    const Case cases[] = {{"no evolution", 0, 0}, {"an evolution just before the end", 3, 1}};
    constexpr int kMembers = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFolder levels({StraightLevel(kMembers, c.enemies, 1)});
        SessionRig rig(levels.path());
        ASSERT_TRUE(rig.started);
        PlayerComposition& player = rig.session.player();
        bool merged = false;
        rig.session.assets().playerReachedEndWithState.Register([&](bool) { merged = true; });
        rig.Frames(3);
        rig.TapField();
        ASSERT_GT(rig.FramesUntil([&] { return merged; }, 20 * kSecond), 0);
        EXPECT_EQ(rig.session.assets().evolutionIndex.Value(), c.shape);
        rig.Frames(kSecond);  // every pop has died away
        const float grown = 1.0f + kMembers * PlayerComposition::kGrowthPerMember;
        EXPECT_NEAR(player.evolution->currentObject->transform().localScale().x, grown, 1e-4f);
    }
}

TEST(FinaleFeel, ABossContactIsFeltOnce) {
    struct Case {
        const char* name;
        int bossLevel;
        bool wins;
    };
    const Case cases[] = {{"won", 1, true}, {"lost", 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFolder levels({StraightLevel(2, 0, c.bossLevel)});
        SessionRig rig(levels.path());
        ASSERT_TRUE(rig.started);
        GameAssets& assets = rig.session.assets();
        int won = 0, lost = 0;
        assets.playerWon.Register([&] { ++won; });
        assets.bossWon.Register([&] { ++lost; });
        rig.Frames(3);
        rig.TapField();
        engine::Log::Capture log;
        ASSERT_GT(rig.FramesUntil(
                      [&] {
                          if (won + lost == 0) {
                              log.Clear();  // only what the contact's frame asks for
                          }
                          return won + lost > 0;
                      },
                      20 * kSecond),
                  0);
        rig.Frames(2);
        EXPECT_EQ(won, c.wins ? 1 : 0);
        EXPECT_EQ(VibrationLines(log), 1);
    }
}

}  // namespace
