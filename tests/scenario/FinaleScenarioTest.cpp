#include <gtest/gtest.h>

#include <vector>

#include "game/Templates/LevelTemplates.h"
#include "support/CrowdRig.h"
#include "support/Tilt.h"

namespace {

constexpr int kFinaleFrameLimit = 900;
constexpr int kTwoSeconds = 120;

}  // namespace

TEST(FinaleScenario, ABeatenPieceLandsOnTheRoadInsteadOfFallingThroughIt) {
    CrowdRig rig;
    rig.AddEnemyInLevel(12, 9);
    rig.StartRun();
    ASSERT_GT(
        rig.FramesUntil([&] { return rig.recorder.Count("OnLevelLose") > 0; }, kFinaleFrameLimit),
        0);
    const float hitAt = rig.piece->transform().position().z;
    rig.Frames(2 * kTwoSeconds);
    // The road's top is at 0 in the rig; the thrown piece rests on it, behind where it was hit.
    EXPECT_GT(rig.piece->transform().position().y, -0.05f);
    EXPECT_LT(rig.piece->transform().position().y, 0.5f);
    EXPECT_LT(rig.piece->transform().position().z, hitAt);
}

TEST(FinaleScenario, AWonPushKnocksTheBossOverForGoodAndALostOneThrowsThePieceBack) {
    struct Case {
        std::vector<int> friends;  // levels of the members; the player's own level is 1
        int bossLevel;
        bool wins;
    };
    const Case cases[] = {
        {{2}, 2, true},        // 3 against a pawn
        {{3, 3, 2}, 8, true},  // 9 against a knight, a taller boss
        {{2}, 3, false},       // a tie goes to the boss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossLevel);
        CrowdRig rig;
        for (std::size_t i = 0; i < c.friends.size(); ++i) {
            rig.AddFriend({0, 0, 4.0f + 2.0f * static_cast<float>(i)}, c.friends[i]);
        }
        rig.AddEndMarker(25);
        BossManager& boss = rig.AddBoss(32, c.bossLevel);
        rig.StartRun();
        ASSERT_GT(
            rig.FramesUntil(
                [&] {
                    return rig.recorder.Count("onLevelWin") + rig.recorder.Count("onLevelLose") > 0;
                },
                kFinaleFrameLimit),
            0);
        ASSERT_EQ(rig.recorder.Count("onLevelWin"), c.wins ? 1 : 0);
        const float contactZ = rig.piece->transform().position().z;
        const engine::Transform& bossBody = boss.body->transform();
        rig.Frames(kTwoSeconds);
        if (c.wins) {
            EXPECT_GT(TiltDegrees(bossBody), 45.0f);
            rig.Frames(2 * kTwoSeconds);
            EXPECT_GT(TiltDegrees(bossBody), 45.0f);                 // it stays down
            EXPECT_GT(rig.piece->transform().position().y, -0.05f);  // and the piece lands
        } else {
            EXPECT_LT(TiltDegrees(bossBody), 1.0f);
            EXPECT_LT(rig.piece->transform().position().z, contactZ - 0.5f);
            EXPECT_GT(rig.piece->transform().position().y, -0.05f);
        }
    }
}

TEST(FinaleScenario, BumpingAKnockedEnemyNeverPushesTheRunningPieceOffItsLine) {
    CrowdRig rig;
    // Head-on, with the game's own push and delay: the solid body meets the released enemy.
    engine::Scenode& enemy =
        rig.AddEnemy(10, 1, LevelTemplates::kEnemyForce, LevelTemplates::kEnemyPushDelay);
    enemy.SetParent(rig.level, true);
    rig.StartRun();
    for (int frame = 0; frame < kTwoSeconds; ++frame) {
        rig.Frame();
        ASSERT_NEAR(rig.piece->transform().localPosition().x, 0.0f, 1e-3f) << frame;
    }
    EXPECT_EQ(rig.recorder.Count("OnLevelLose"), 0);
    EXPECT_GT(rig.root->transform().position().z, 10.0f);  // the run went on
}

TEST(FinaleScenario, APushThatNeverReachesTheBossStillEndsTheLevelAsTheStrengthDecided) {
    struct Case {
        int bossLevel;
        bool wins;  // against the player's own level of 1 and a friend of level 2
    };
    const Case cases[] = {
        {2, true}, {3, false},  // a tie goes to the boss
    };
    // The ground ends at 70: the pushed piece flies off it long before a boss standing at 120.
    constexpr float kBossBeyondTheRoad = 120.0f;
    constexpr int kTenSeconds = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossLevel);
        CrowdRig rig;
        rig.AddFriend({0, 0, 4.0f}, 2);
        rig.AddEndMarker(25);
        rig.AddBoss(kBossBeyondTheRoad, c.bossLevel);
        rig.StartRun();
        ASSERT_GT(
            rig.FramesUntil([&] { return rig.recorder.Count("playerReachedEndWithState") > 0; },
                            kFinaleFrameLimit),
            0);
        const int ended = rig.FramesUntil(
            [&] {
                return rig.recorder.Count("onLevelWin") + rig.recorder.Count("onLevelLose") > 0;
            },
            kTenSeconds);
        ASSERT_GT(ended, 0);
        EXPECT_EQ(rig.recorder.Count("onLevelWin"), c.wins ? 1 : 0);
        EXPECT_EQ(rig.recorder.Count("onLevelLose"), c.wins ? 0 : 1);
        EXPECT_FALSE(rig.isGamePlayStarted.Value());
    }
}
