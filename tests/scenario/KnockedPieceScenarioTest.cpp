#include <gtest/gtest.h>

#include "game/Gameplay/EnemyManager.h"
#include "support/CrowdRig.h"

namespace {

constexpr int kOneSecond = 60;

// The solid box of an enemy's piece, which flies off when the enemy is knocked away.
engine::RigidBody& EnemyBody(engine::Scenode& enemy) {
    return *enemy.GetComponent<EnemyManager>()->body;
}

TEST(KnockedPieceScenario, AnEnemyOutOfTheFightMeetsAWaitingFriendAndNothingHappens) {
    struct Case {
        const char* name;
        int playerLevel;
        int enemyLevel;
        int friendLevel;
    };
    const Case cases[] = {
        {"knocked away, weaker than the friend", 1, 1, 5},
        {"knocked away, stronger than the friend", 6, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrowdRig rig;
        rig.playerLevel.SetValue(c.playerLevel);
        engine::Scenode& enemy = rig.AddEnemyInLevel(8, c.enemyLevel);
        // Beside the road, out of the player's way: only the knocked enemy can reach it.
        const engine::Vec3 waitingAt{2.5f, 0, 20};
        FriendlyManager& waiting = rig.AddFriend(waitingAt, c.friendLevel);
        int crowdKnocks = 0, membersLost = 0, playerKnocks = 0;
        rig.assets.onCrowdHitEnemy.Register([&] { ++crowdKnocks; });
        rig.assets.onMemberLost.Register([&] { ++membersLost; });
        rig.onPlayerHitEnemy.Register([&] { ++playerKnocks; });
        rig.StartRun();
        ASSERT_GT(rig.FramesUntil([&] { return playerKnocks > 0; }, 4 * kOneSecond), 0);
        rig.Frames(kOneSecond / 2);
        // The knock sends the enemy flying; here it lands right on the friend.
        engine::RigidBody& flying = EnemyBody(enemy);
        flying.transform().setPosition(waitingAt + engine::Vec3{0, 0.3f, 0});
        flying.setVelocity(engine::Vec3::Zero());
        rig.Frames(kOneSecond / 2);
        EXPECT_EQ(playerKnocks, 1);
        EXPECT_EQ(crowdKnocks, 0) << "the friend is no member yet: it knocks nothing";
        EXPECT_EQ(membersLost, 0) << "and it is no member to lose";
        EXPECT_FALSE(waiting.IsDead());
        EXPECT_EQ(rig.followers->childCount(), 0);
    }
}

}  // namespace
