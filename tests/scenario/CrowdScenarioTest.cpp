/*
 * Plays whole runs in which friends join the player's crowd and then meet a boss or a stronger
 * enemy. Each test places its pieces, starts the run and steps frames until an event or a change
 * of parent shows that the moment has come. It then runs on for a fixed number of frames, so that
 * a repeated event or a late change would show up in the checks. A member's parent tells its
 * state: the followers node while it is in the crowd, the level node once it has been beaten.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/CrowdRig.h"

namespace {

// Counts lines whose whole text equals the given one; a line that merely contains it does not
// count.
int LogCount(const engine::Log::Capture& log, const std::string& text) {
    int count = 0;
    for (const auto& line : log.Lines()) {
        count += line.text == text ? 1 : 0;
    }
    return count;
}

// Upper bound for each wait, so that an event that never comes fails the test instead of hanging
// it.
constexpr int kFrameLimit = 900;

}  // namespace

TEST(CrowdScenario, FriendsJoinOnTheRunAndTheBossOutcomeIsReportedOnceAtFirstContact) {
    // The strength of 3 beats a boss of level 2 but loses to one of level 3, so a tie goes to the
    // boss.
    struct Case {
        int bossLevel;
        bool wins;
    };
    // Player level 1 plus two members of level 1: a strength of 3.
    const Case cases[] = {{2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossLevel);
        CrowdRig rig;
        rig.AddFriend({0, 0, 4}, 1);
        rig.AddFriend({0, 0, 7}, 1);
        rig.AddEndMarker(25);
        rig.AddBoss(31, c.bossLevel);
        // Read before the run, because each member that merges makes the piece larger by
        // scaleFactor, and two of them merge here.
        const float startScale = rig.look->transform().localScale().x;
        rig.StartRun();

        const int frames = rig.FramesUntil(
            [&] {
                return rig.recorder.Count("onLevelWin") + rig.recorder.Count("onLevelLose") > 0;
            },
            kFrameLimit);
        ASSERT_GT(frames, 0);
        // Gives a second report time to arrive; the exact sequence below would then no longer
        // match.
        rig.Frames(60);
        EXPECT_EQ(rig.recorder.Sequence(true),
                  (std::vector<std::string>{
                      std::string("playerReachedEndWithState(") + (c.wins ? "true" : "false") + ")",
                      c.wins ? "onLevelWin" : "onLevelLose"}));
        EXPECT_FALSE(rig.isGamePlayStarted.Value());
        EXPECT_EQ(rig.followers->childCount(), 0);  // both merged into the piece
        EXPECT_NEAR(rig.look->transform().localScale().x, startScale + 2 * rig.manager->scaleFactor,
                    1e-4f);
    }
}

TEST(CrowdScenario, AMemberBeatenByAStrongerEnemyFallsAloneAndTheRunGoesOn) {
    CrowdRig rig;
    engine::Log::Capture log;
    rig.AddFriend({0, 0, 4}, 1);
    rig.AddFriend({0, 0, 6}, 1);
    FriendlyManager& outer = rig.AddFriend({0, 0, 8}, 1);  // joins the second row's left end
    engine::Scenode& enemy = rig.AddEnemyInLevel(20, 9);
    // Moved to the left, into the path of the outer member and beside the player's own piece, so
    // the hit takes one member and does not end the run.
    enemy.transform().setPosition({-1.5f, 0, 20});
    rig.StartRun();

    // Waiting for the join first makes the next wait mean "left the crowd" rather than "not in it
    // yet".
    ASSERT_GT(rig.FramesUntil([&] { return outer.node().parent() == rig.followers; }, kFrameLimit),
              0);
    ASSERT_GT(rig.FramesUntil([&] { return outer.node().parent() == rig.level; }, kFrameLimit), 0);
    EXPECT_EQ(LogCount(log, "EnemyHitPlayer"), 1);
    // Out of the held crowd's layer, onto one that meets the road it falls on.
    EXPECT_EQ(outer.mesh->node().layer(), rig.Layer(FriendlyManager::kBeatenLayer));
    // Taken at the moment of the fall, to show 120 frames later that the run has moved more than 5
    // units past that spot.
    const float fellAt = outer.transform().position().z;
    rig.Frames(120);
    EXPECT_EQ(rig.followers->childCount(), 2);
    EXPECT_TRUE(rig.isGamePlayStarted.Value());
    EXPECT_EQ(rig.recorder.Count("OnLevelLose"), 0);
    EXPECT_GT(rig.root->transform().position().z, fellAt + 5.0f);  // left behind
    // The two left close ranks in the first row.
    EXPECT_NEAR(rig.followers->GetChild(0)->transform().localPosition().x, -0.5f, 1e-3f);
    EXPECT_NEAR(rig.followers->GetChild(1)->transform().localPosition().x, 0.5f, 1e-3f);
}

TEST(CrowdScenario, AnEnemyThatBeatsThePlayersPieceThrowsTheWholeCrowdAndLosesOnce) {
    CrowdRig rig;
    engine::Log::Capture log;
    rig.AddFriend({0, 0, 4}, 1);
    rig.AddFriend({0, 0, 6}, 1);
    rig.AddEnemyInLevel(20, 9);
    rig.StartRun();

    // Losing to an enemy is counted as "OnLevelLose", while the boss test above expects
    // "onLevelLose"; the two spellings are separate entries.
    ASSERT_GT(rig.FramesUntil([&] { return rig.recorder.Count("OnLevelLose") > 0; }, kFrameLimit),
              0);
    const float stoppedAt = rig.root->transform().position().z;
    rig.Frames(120);
    EXPECT_EQ(rig.recorder.Count("OnLevelLose"), 1);
    // The hit is logged twice, yet the loss above is raised once, so the two counts must not be
    // expected to agree.
    EXPECT_EQ(LogCount(log, "EnemyHitPlayer"), 2);
    EXPECT_EQ(rig.followers->childCount(), 0);
    EXPECT_FALSE(rig.isGamePlayStarted.Value());
    // The root stops where the run was lost while the piece is thrown back on its own, which is
    // why the two positions are checked separately.
    EXPECT_NEAR(rig.root->transform().position().z, stoppedAt, 1e-4f);
    EXPECT_LT(rig.piece->transform().position().z, stoppedAt);  // thrown backward
}

TEST(CrowdScenario, AMemberThatFellOffNeverJoinsAgainWhenThePieceRunsIntoIt) {
    CrowdRig rig;
    // As in the game, the player's side meets itself.
    rig.physics.SetLayerCollision(rig.Layer("Player"), rig.Layer("Player"), true);
    rig.AddFriend({0, 0, 4}, 1);
    rig.AddFriend({0, 0, 6}, 1);
    FriendlyManager& fallen = rig.AddFriend({0, 0, 8}, 1);  // the second row's left end
    rig.AddEnemyInLevel(20, 9).transform().setPosition({-1.5f, 0, 20});
    rig.StartRun();
    ASSERT_GT(rig.FramesUntil([&] { return fallen.node().parent() == rig.followers; }, kFrameLimit),
              0);
    ASSERT_GT(rig.FramesUntil([&] { return fallen.node().parent() == rig.level; }, kFrameLimit), 0);
    // Lets the beaten member fall before it is put back by hand.
    rig.Frames(30);

    // Stood up again on the road just ahead of the player's piece, in its path.
    fallen.body->setUseGravity(false);
    // Motion left over from the fall would otherwise carry the member out of the piece's path.
    fallen.body->setVelocity(engine::Vec3::Zero());
    fallen.body->setAngularVelocity(engine::Vec3::Zero());
    fallen.transform().setRotation(engine::Quat::Identity());
    fallen.transform().setPosition(rig.piece->transform().position() + engine::Vec3{0, 0, 2});
    rig.Frames(90);
    // Shows that the piece really came to the member and went past. Without this, the two checks
    // below would also hold for a piece that never reached it.
    EXPECT_GT(rig.piece->transform().position().z, fallen.transform().position().z)
        << "the piece ran past it";
    EXPECT_EQ(fallen.node().parent(), rig.level);
    EXPECT_EQ(rig.followers->childCount(), 2);
}
