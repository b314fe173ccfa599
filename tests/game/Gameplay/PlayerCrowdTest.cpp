/*
 * Drives the crowd through a run on a rig: friends join the followers, are thrown off when beaten,
 * merge into the piece at the end of the track, and weigh in on the boss fight. The Crowd fixture
 * starts the run and reports contacts to the manager by direct calls; the tests then advance
 * frames and read transforms, bodies, animators, log lines and recorded events. Much of the
 * behaviour is timed, so what a check sees depends on how many frames ran before it. Friends have
 * to join before the end contact to count in the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "support/CrowdRig.h"

using engine::RigidBodyConstraints;
using engine::Vec3;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Matches the whole text of Info lines, so a line that merely contains the text is not counted.
int LogCount(const engine::Log::Capture& log, const std::string& text) {
    int count = 0;
    for (const auto& line : log.Lines()) {
        count += line.level == engine::LogLevel::Info && line.text == text ? 1 : 0;
    }
    return count;
}

// The collider is looked up on the mesh's node, not on the friend's own node, and the friend must
// have one there because the result is dereferenced.
engine::Collider& ColliderOf(FriendlyManager& friendly) {
    return *friendly.mesh->node().GetComponent<engine::BoxCollider>();
}

engine::Animator& AnimatorOf(FriendlyManager& friendly) {
    return *friendly.node().GetComponentInChildren<engine::Animator>();
}

// The crowd rig with a few friends waiting off the track's way, joined on demand.
struct Crowd : CrowdRig {
    // Tests read this flag falling to false as the end of a run, so it has to be true from the
    // start.
    Crowd() { isGamePlayStarted.SetValue(true); }

    // Only places the friends, at x = 3, 4, 5 and so on with z = 10; none is a member until its
    // contact is reported.
    std::vector<FriendlyManager*> AddFriends(int count, int friendLevel = 1) {
        std::vector<FriendlyManager*> added;
        for (int i = 0; i < count; ++i) {
            added.push_back(&AddFriend({3.0f + static_cast<float>(i), 0, 10}, friendLevel));
        }
        return added;
    }
    // Contacts are reported in the order of the returned vector, so an index is also the join
    // order, which the formation checks depend on.
    std::vector<FriendlyManager*> Join(int count, int friendLevel = 1) {
        std::vector<FriendlyManager*> joined = AddFriends(count, friendLevel);
        for (FriendlyManager* friendly : joined) {
            manager->OnCollideWithFriend(&ColliderOf(*friendly));
        }
        return joined;
    }
    // Rounds to the nearest frame instead of truncating, so a float quotient just under a whole
    // number does not lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
    // Membership is nothing more than being a direct child of the followers node.
    bool IsMember(FriendlyManager& friendly) const { return friendly.node().parent() == followers; }
};

}  // namespace

TEST(PlayerCrowd, AJoiningFriendIsFrozenSlidingAndLaidOutInBowlingRowsOverOneSecond) {
    Crowd rig;
    EventRecorder walking;
    walking.Watch(rig.friendWalking, "isWalking");
    auto friends = rig.AddFriends(3);
    // Turned by 90 degrees first, so the identity rotation checked below proves that joining
    // straightens a friend.
    friends[0]->node().transform().setRotation(engine::Quat::Euler({0, 90, 0}));
    for (FriendlyManager* friendly : friends) {
        rig.manager->OnCollideWithFriend(&ColliderOf(*friendly));
    }
    EXPECT_TRUE(rig.joinFX->activeSelf());
    EXPECT_EQ(walking.Sequence(true),
              (std::vector<std::string>{"isWalking(true)", "isWalking(true)", "isWalking(true)"}));
    for (FriendlyManager* friendly : friends) {
        EXPECT_TRUE(rig.IsMember(*friendly));
        EXPECT_EQ(friendly->node().transform().localRotation(), engine::Quat::Identity());
        EXPECT_EQ(friendly->mesh->node().layer(), rig.Layer("Player"));
        EXPECT_EQ(friendly->mesh->node().GetComponent<engine::RigidBody>()->constraints(),
                  RigidBodyConstraints::FreezeAll);
        EXPECT_TRUE(AnimatorOf(*friendly).GetBool("isSlide"));
    }
    // Halfway through the one-second move the last friend must still be tweening; the 0.55 s that
    // follow bring the total to 1.05 s, just past its end.
    rig.Seconds(0.5f);
    EXPECT_TRUE(engine::TweenSystem::In(rig.world).IsTweening(friends[2]->node()));
    rig.Seconds(0.55f);
    // Rows of 2, then 3 filled from the left.
    ExpectNear(friends[0]->transform().localPosition(), {-0.5f, 0, 0});
    ExpectNear(friends[1]->transform().localPosition(), {0.5f, 0, 0});
    // Neighbours stand 1 apart and rows are centred: a row of two starts at x = -0.5, a row of
    // three at -1, so the third friend opens the second row at its left end.
    ExpectNear(friends[2]->transform().localPosition(), {-1.0f, 0, -CrowdRig::kRowsOffset});
}

TEST(PlayerCrowd, NoFriendJoinsOnceTheRunHasEnded) {
    struct Case {
        const char* name;
        void (*end)(Crowd&);
    };
    const Case cases[] = {
        {"enemy beat the player", [](Crowd& rig) { rig.manager->OnEnemyHitPlayer(); }},
        {"end of the track",
         [](Crowd& rig) {
             rig.AddBoss(40, 100);
             engine::Scenode& marker = rig.AddEndMarker(30);
             rig.manager->OnPlayerReachedEndTrack(marker.GetComponent<engine::BoxCollider>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crowd rig;
        c.end(rig);
        FriendlyManager& late = rig.AddFriend({2, 0, 5}, 1);
        // This is the same call that makes a friend join in a live run; here parent, effect and
        // animation must all stay as they were.
        rig.manager->OnCollideWithFriend(&ColliderOf(late));
        EXPECT_EQ(late.node().parent(), rig.level);
        EXPECT_FALSE(rig.joinFX->activeSelf());
        EXPECT_FALSE(AnimatorOf(late).GetBool("isSlide"));
    }
}

TEST(PlayerCrowd, ABeatenMemberFallsAloneMidMoveAndTheCrowdClosesRanks) {
    Crowd rig;
    engine::Log::Capture log;
    auto friends = rig.Join(3);
    rig.Seconds(0.25f);
    // Beaten while its formation move still runs: it stops where it is.
    FriendlyManager& beaten = *friends[0];
    beaten.OnEnemyHitPlayer();
    const Vec3 whereBeaten = beaten.mesh->position();
    // The formation tween has to be gone, or it would go on pulling the thrown piece toward its
    // old slot.
    EXPECT_FALSE(engine::TweenSystem::In(rig.world).IsTweening(beaten.node()));
    EXPECT_EQ(beaten.node().parent(), rig.level);
    EXPECT_TRUE(beaten.body->useGravity());
    EXPECT_EQ(beaten.body->constraints(), RigidBodyConstraints::None);
    EXPECT_EQ(AnimatorOf(beaten).LastTrigger(), "lose");

    // Long enough for a fresh one-second move: friends[1] shifts from the right slot of the first
    // row to the left one, and friends[2] comes up from the second row to fill the right.
    rig.Seconds(1.05f);
    ExpectNear(friends[1]->transform().localPosition(), {-0.5f, 0, 0});
    ExpectNear(friends[2]->transform().localPosition(), {0.5f, 0, 0});
    EXPECT_LT(beaten.mesh->position().z, whereBeaten.z - 0.1f);  // thrown backward

    // A second knock only logs.
    AnimatorOf(beaten).ClearJournal();
    // The journal was cleared just before, so a trigger found now could only come from this second
    // knock.
    beaten.OnEnemyHitPlayer();
    EXPECT_TRUE(AnimatorOf(beaten).triggerJournal().empty());
    EXPECT_EQ(LogCount(log, "EnemyHitPlayer"), 2);
    // Losing a single member neither loses the level nor stops the run.
    EXPECT_EQ(rig.recorder.Count("OnLevelLose"), 0);
    EXPECT_TRUE(rig.isGamePlayStarted.Value());
}

TEST(PlayerCrowd, ThePlayersPieceBeatenThrowsEveryMemberThenLosesTheLevelOnce) {
    Crowd rig;
    auto friends = rig.Join(3);
    rig.Seconds(1.05f);
    engine::Log::Capture log;
    // Stays -1 if the event never fires, so the 0 expected below proves both that it fired and
    // that the crowd was already empty at that moment.
    int membersLeftWhenLost = -1;
    rig.onLevelLoseByEnemy.Register([&] { membersLeftWhenLost = rig.followers->childCount(); });
    const Vec3 bodyBefore = rig.piece->transform().position();
    const Vec3 cameraBefore = rig.player->cameraTarget->transform().position();

    rig.manager->OnEnemyHitPlayer();
    EXPECT_EQ(rig.recorder.Count("OnLevelLose"), 1);
    EXPECT_EQ(membersLeftWhenLost, 0);
    // Three lines for three members: the hit on the player's own piece adds none with this text.
    EXPECT_EQ(LogCount(log, "EnemyHitPlayer"), 3);
    for (FriendlyManager* friendly : friends) {
        EXPECT_EQ(friendly->node().parent(), rig.level);
        EXPECT_EQ(AnimatorOf(*friendly).LastTrigger(), "lose");
    }
    EXPECT_FALSE(rig.isGamePlayStarted.Value());
    EXPECT_FALSE(rig.movement->allowMoving.Value());
    // Once under the root, the camera point no longer inherits the motion of the falling piece,
    // which is why it can hold its place below while the piece flies back.
    EXPECT_EQ(rig.player->cameraTarget->parent(), rig.root);
    EXPECT_EQ(rig.manager->body->constraints(), RigidBodyConstraints::None);
    EXPECT_TRUE(rig.manager->body->useGravity());

    rig.Seconds(0.5f);
    EXPECT_LT(rig.piece->transform().position().z, bodyBefore.z - 0.3f);
    ExpectNear(rig.player->cameraTarget->transform().position(), cameraBefore);
    EXPECT_EQ(rig.recorder.Count("OnLevelLose"), 1);
}

TEST(PlayerCrowd, LevelLoadPutsThePieceUprightAtTheOriginWithTheCameraPointBack) {
    Crowd rig;
    // Transforms, scale, camera point and track reference are all moved off their rest values
    // first; otherwise the checks after the load would pass without any reset.
    rig.root->transform().setPosition({1, 2, 30});
    rig.root->transform().setRotation(engine::Quat::Euler({0, 40, 0}));
    rig.look->transform().setLocalScale({1.5f, 1.5f, 1.5f});
    // Being beaten lifts the body's constraints and moves the camera point under the root, two
    // more things the load has to undo.
    rig.manager->OnEnemyHitPlayer();
    rig.Seconds(0.5f);
    rig.piece->transform().setLocalRotation(engine::Quat::Euler({30, 0, 10}));
    rig.player->cameraTarget->transform().setLocalPosition({4, 4, 4});
    rig.follow->TrackInfo = nullptr;

    rig.manager->OnLevelLoad();
    ExpectNear(rig.root->transform().position(), Vec3::Zero());
    EXPECT_EQ(rig.root->transform().rotation(), engine::Quat::Identity());
    ExpectNear(rig.piece->transform().localPosition(), Vec3::Zero());
    EXPECT_EQ(rig.piece->transform().localRotation(), engine::Quat::Identity());
    EXPECT_FALSE(rig.manager->body->isKinematic());
    EXPECT_EQ(rig.manager->body->constraints(), RigidBodyConstraints::FreezeRotation |
                                                    RigidBodyConstraints::FreezePositionY |
                                                    RigidBodyConstraints::FreezePositionZ);
    EXPECT_EQ(rig.player->cameraTarget->parent(), rig.piece);
    ExpectNear(rig.player->cameraTarget->transform().localPosition(), {0, 0, 5});
    EXPECT_TRUE(rig.movement->allowMoving.Value());
    EXPECT_EQ(rig.follow->TrackInfo.Get(), rig.track);
    ExpectNear(rig.look->transform().localScale(), Vec3::One());

    // The piece may move sideways only.
    rig.manager->body->AddForce({60, 60, 60}, engine::ForceMode::Impulse);
    rig.Frames(2);
    EXPECT_GT(rig.piece->transform().localPosition().x, 0.5f);
    EXPECT_NEAR(rig.piece->transform().localPosition().y, 0.0f, kEps);
    EXPECT_NEAR(rig.piece->transform().localPosition().z, 0.0f, kEps);
    EXPECT_EQ(rig.piece->transform().localRotation(), engine::Quat::Identity());
}

TEST(PlayerCrowd, ReloadHandsEveryMemberBackToTheLevelEvenMidMerge) {
    Crowd rig;
    rig.AddBoss(40, 1);
    auto friends = rig.Join(3);
    rig.Seconds(1.05f);
    engine::Scenode& marker = rig.AddEndMarker(30);
    rig.manager->OnPlayerReachedEndTrack(marker.GetComponent<engine::BoxCollider>());
    rig.Seconds(0.3f);  // the first member is merged, the others are waiting

    rig.manager->OnReloadButtonClicked();
    EXPECT_FALSE(rig.isGamePlayStarted.Value());
    EXPECT_EQ(rig.followers->childCount(), 0);
    // Three members at 0.6 s each would finish the merge 1.8 s after the contact, and 0.3 s had
    // passed at the reload. Two more seconds run well past the remaining 1.5 s, so a merge that
    // was still going would have raised its event by now.
    rig.Seconds(2.0f);
    EXPECT_EQ(rig.recorder.Count("playerReachedEndWithState"), 0);
    // Starts at 1 because friends[0] had already jumped into the piece; the two still waiting must
    // be back under the level.
    for (std::size_t i = 1; i < friends.size(); ++i) {
        EXPECT_EQ(friends[i]->node().parent(), rig.level) << i;
    }
}

// The player wins only if its own level plus the multiplier times the summed member levels is
// strictly above the boss's level. Several sums are tried against a boss at the exact total and
// one below it: a total of 8 loses to 8 and beats 7.
TEST(PlayerCrowd, BossOutcomeComesFromPlayerLevelAndWeightedCrowdLevels) {
    struct Case {
        int myLevel;
        int multiplier;
        std::vector<int> crowd;
        int bossLevel;
        bool wins;
    };
    // In the row with multiplier 3 the total is capped at 2147483647, one above the boss's
    // 2147483646, so it still wins.
    const Case cases[] = {
        {5, 1, {}, 5, false},      // a tie goes to the boss
        {5, 1, {}, 4, true},       //
        {2, 2, {1, 2}, 8, false},  // 2 + 2 x 3
        {2, 2, {1, 2}, 7, true},   //
        {6, 0, {9, 9}, 6, false},  // an unweighted crowd adds nothing
        {6, 0, {9, 9}, 5, true},   //
        // Sums that would pass the int range saturate instead of turning negative.
        {1, 1, {2147483647}, 20, true},
        {1, 3, {2147483647, 2147483647}, 2147483646, true},
        {2147483647, 2, {5}, 2147483647, false},  // saturated at the boss's level: a tie
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.bossLevel << " crowd " << c.crowd.size());
        Crowd rig;
        rig.playerLevel.SetValue(c.myLevel);
        rig.manager->friendsMultiplayer = engine::ValueRef<int>(c.multiplier);
        BossManager& boss = rig.AddBoss(40, c.bossLevel);
        for (std::size_t i = 0; i < c.crowd.size(); ++i) {
            // Added one by one rather than through Join, which gives all its friends the same
            // level.
            FriendlyManager& friendly =
                rig.AddFriend({3.0f + static_cast<float>(i), 0, 10}, c.crowd[i]);
            rig.manager->OnCollideWithFriend(&ColliderOf(friendly));
        }
        engine::Scenode& marker = rig.AddEndMarker(30);
        rig.manager->OnPlayerReachedEndTrack(marker.GetComponent<engine::BoxCollider>());
        EXPECT_FALSE(marker.GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_FALSE(rig.movement->allowMoving.Value());
        // The end contact stops the steering but not the run; the flag falls only at the boss
        // contact below.
        EXPECT_TRUE(rig.isGamePlayStarted.Value());
        // Up to two members merge here, 0.6 s each, so 2.5 s is enough for the outcome to be
        // announced.
        rig.Seconds(2.5f);
        EXPECT_EQ(rig.recorder.Sequence(true),
                  (std::vector<std::string>{std::string("playerReachedEndWithState(") +
                                            (c.wins ? "true" : "false") + ")"}));
        EXPECT_EQ(boss.body->isKinematic(), !c.wins);

        // Only the first boss contact counts, whoever makes it.
        rig.manager->OnPlayerHitBoss(nullptr);
        rig.manager->OnFollowerHitBoss();
        rig.manager->OnPlayerHitBoss(nullptr);
        EXPECT_EQ(rig.recorder.Count("onLevelWin"), c.wins ? 1 : 0);
        // A lost boss fight is counted as onLevelLose, an enemy's hit as OnLevelLose in the tests
        // above; keep the capitals as written.
        EXPECT_EQ(rig.recorder.Count("onLevelLose"), c.wins ? 0 : 1);
        EXPECT_FALSE(rig.isGamePlayStarted.Value());
        // The winning side plays "fight": the boss after a loss, the player's look after a win.
        EXPECT_EQ(boss.animator->WasTriggerSet("fight"), !c.wins);
        EXPECT_EQ(rig.look->GetComponentInChildren<engine::Animator>()->WasTriggerSet("fight"),
                  c.wins);
    }
}

TEST(PlayerCrowd, MergeJumpsGrowsThePieceAndPushesOnTheBeat) {
    Crowd rig;
    rig.AddBoss(40, 100);
    auto friends = rig.Join(3);
    rig.Seconds(1.05f);
    engine::Scenode& marker = rig.AddEndMarker(30);
    const Vec3 cameraStart = rig.player->cameraTarget->transform().localPosition();
    const float start = rig.world.time().time();

    // -1 means no jump seen yet; a jump at the very start is recorded as 0, so 0 could not serve
    // as the marker.
    std::vector<float> jumps(3, -1.0f);
    std::vector<float> growths;
    float push = -1.0f;
    const Vec3 startScale = rig.look->transform().localScale();
    float lastScale = startScale.x;
    rig.reachedEndWithState.Register([&](bool) { push = rig.world.time().time() - start; });
    rig.manager->OnPlayerReachedEndTrack(marker.GetComponent<engine::BoxCollider>());
    for (int frame = 0; frame < 150; ++frame) {
        for (std::size_t i = 0; i < friends.size(); ++i) {
            // A member is gone once it has landed; only its jump start is looked for.
            if (jumps[i] >= 0) {
                continue;
            }
            // Joined members are held by constraints and turn kinematic only when they jump.
            // Looking before the frame advances lets the first jump, which starts within the
            // contact call, be recorded at time 0.
            if (friends[i]->mesh->node().GetComponent<engine::RigidBody>()->isKinematic()) {
                jumps[i] = rig.world.time().time() - start;
            }
        }
        // The punch springs back to the grown scale; a growth step shows as a new rest value.
        rig.Frame();
        const float scale = rig.look->transform().localScale().x;
        // Each of the three members adds 0.1 to the scale, so half a step is enough to notice a
        // growth, and raising lastScale keeps the same one from being noted twice.
        if (scale > lastScale + 0.05f) {
            growths.push_back(rig.world.time().time() - start);
            lastScale = scale;
        }
        if (frame == 18) {
            // The camera point moves 0.6 along the up-and-back diagonal, which is 0.6 / 1.414,
            // about 0.424, on y and on z.
            const float d = 0.6f / std::sqrt(2.0f);
            ExpectNear(rig.player->cameraTarget->transform().localPosition(),
                       cameraStart + Vec3{0, d, -d});
        }
    }
    // The game clock is a float: a wait may resume one frame after its due time.
    const auto lateBy = [](int waits) { return CrowdRig::kFrameSeconds * (waits + 0.5f); };
    // Each member takes two waits, 0.5 s until the piece grows and 0.1 s until the next jump. The
    // third jump is therefore due at 1.2 s after four waits and may be up to 4.5 frames off.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(jumps[i], 0.6f * i, lateBy(2 * i)) << i;
    }
    // Must be an ASSERT: the loop below indexes three entries and would read past the end of a
    // shorter vector.
    ASSERT_EQ(growths.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(growths[i], 0.6f * i + 0.5f, lateBy(2 * i + 1)) << i;
    }
    // Due after three full beats of 0.6 s; if the event never came, push would still be -1 and
    // fail here too.
    EXPECT_NEAR(push, 1.8f, lateBy(6));
    ExpectNear(rig.look->transform().localScale(), startScale + Vec3::One() * 0.3f);
    EXPECT_EQ(rig.followers->childCount(), 0);  // every member jumped in and is gone
    // The level load also freezes y and z; z has to be free by now, or the push could not carry
    // the piece toward the boss.
    EXPECT_EQ(rig.manager->body->constraints(), RigidBodyConstraints::FreezeRotation);
}

TEST(PlayerCrowd, WithoutMembersThePushStartsInTheFrameOfTheEndContact) {
    Crowd rig;
    rig.AddBoss(40, 0);  // below the player's level 1
    const Vec3 cameraStart = rig.player->cameraTarget->transform().localPosition();
    engine::Scenode& marker = rig.AddEndMarker(30);
    rig.manager->OnPlayerReachedEndTrack(marker.GetComponent<engine::BoxCollider>());
    // No frame has run since the contact, so the event must be raised inside that call.
    EXPECT_EQ(rig.recorder.Sequence(true),
              (std::vector<std::string>{"playerReachedEndWithState(true)"}));
    EXPECT_EQ(rig.manager->body->constraints(), RigidBodyConstraints::FreezeRotation);
    rig.Frames(3);
    // The camera point moves back only when members merge, so here it stays put.
    ExpectNear(rig.player->cameraTarget->transform().localPosition(), cameraStart);
    EXPECT_GT(rig.manager->body->velocity().z, 1.0f);
}

TEST(PlayerCrowd, LosingAtTheBossThrowsTheMembersStillPresent) {
    Crowd rig;
    BossManager& boss = rig.AddBoss(40, 100);
    // No frame runs between joining and the boss contact, so the members are thrown while their
    // formation move has barely begun.
    auto friends = rig.Join(2);
    engine::Log::Capture log;
    rig.manager->OnFollowerHitBoss();  // before any outcome: a lost fight
    EXPECT_TRUE(boss.animator->WasTriggerSet("fight"));
    EXPECT_EQ(LogCount(log, "EnemyHitPlayer"), 2);
    EXPECT_EQ(rig.followers->childCount(), 0);
    EXPECT_EQ(rig.recorder.Count("onLevelLose"), 1);
    EXPECT_TRUE(rig.manager->body->useGravity());
    EXPECT_FALSE(rig.isGamePlayStarted.Value());
}

TEST(PlayerCrowd, TestScaleNudgesTheCameraPointAlongTheDiagonal) {
    Crowd rig;
    const Vec3 start = rig.player->cameraTarget->transform().localPosition();
    rig.manager->TestScale({9, 9, 9});
    rig.Frames(8);
    // The nudge is 0.1 long, about 0.071 on y and on z; the large vector passed in has no part in
    // the expected distance.
    const float d = 0.1f / std::sqrt(2.0f);
    ExpectNear(rig.player->cameraTarget->transform().localPosition(), start + Vec3{0, d, -d});
}

TEST(BossManager, OnlyAWinningOutcomeLetsTheBossGoAndOnWinPushesAwayFromTheDirection) {
    Crowd rig;
    BossManager& boss = rig.AddBoss(40, 3);
    // Kept for comparison, so the test does not need to know which constraints a boss starts with.
    const auto frozen = boss.body->constraints();
    boss.OnPlayerReachedEndWithState(false);
    EXPECT_TRUE(boss.body->isKinematic());
    EXPECT_EQ(boss.body->constraints(), frozen);
    boss.OnPlayerReachedEndWithState(true);
    EXPECT_FALSE(boss.body->isKinematic());
    EXPECT_EQ(boss.body->constraints(), RigidBodyConstraints::None);

    BossManager& other = rig.AddBoss(50, 3);
    // Without gravity the velocity comes from the push alone, which the ratio below relies on.
    other.body->setUseGravity(false);
    other.transform().setPosition({0, 5, 50});  // clear of the ground
    other.OnWin({0, -7, -4}, 60.0f);            // y becomes 0.25: pushed toward +z, slightly down
    rig.Frames(3);
    const Vec3 v = other.body->velocity();
    EXPECT_GT(v.z, 0.5f);
    EXPECT_LT(v.y, 0.0f);
    // A ratio tests the direction without depending on the force or the mass: (0, -7, -4) becomes
    // (0, 0.25, -4), reversed to (0, -0.25, 4), giving -0.0625.
    EXPECT_NEAR(v.y / v.z, -0.25f / 4.0f, 1e-3f);
}
