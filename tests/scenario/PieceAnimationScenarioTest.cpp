/*
 * Steps a CrowdRig frame by frame and checks how the animated looks of pieces move: a walk that
 * follows its clip, strikes by an enemy and a boss, a fall after a loss and a friend's backward
 * lean. Each test builds its own rig, so no game state passes from one to the next. After the run
 * starts, a test first waits for a state, trigger or event, and only then samples transforms. The
 * look is measured apart from the piece or body that carries it, because the clips are meant to
 * move the look alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "game/Gameplay/AnimationManager.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Presentation/PieceClips.h"
#include "support/CrowdRig.h"

namespace {

using engine::AnimationClip;
using Part = AnimationClip::Part;

// The longest wait for an event; callers require a result above 0, so an event that does not come
// fails the test.
constexpr int kFrameLimit = 600;

const AnimationClip& ClipOf(PieceTypes shape, const std::string& name) {
    const PieceClips::Clips& clips = PieceClips::Shared().For(shape);
    const auto found = std::find_if(clips.begin(), clips.end(),
                                    [&](const auto& clip) { return clip->name() == name; });
    EXPECT_NE(found, clips.end()) << name;
    return **found;
}

// One axis of the clip's only track where the animator's state is now.
float ClipValue(const AnimationClip& clip, const engine::Animator& animator, Part part, int axis) {
    // The normalized time counts in clip lengths: 0.5 of a clip 0.8 long is 0.4 elapsed. LocalTime
    // then gives the time at which the curve is read.
    const float elapsed = animator.normalizedTime() * clip.duration();
    return clip.tracks().front()[part][static_cast<std::size_t>(axis)].Evaluate(
        clip.LocalTime(elapsed));
}

// The Animator must sit on the node passed in. The friend's test starts from the manager's node
// instead and searches its children.
engine::Animator& AnimatorOf(engine::Scenode& look) {
    return *look.GetComponent<engine::Animator>();
}

TEST(PieceAnimationScenario, ThePlayersLookStandsThenWalksTheWalkClipWhileThePieceStaysLevel) {
    // Broken clips would make the later comparisons meaningless, so the test stops here with the
    // first problem.
    ASSERT_TRUE(PieceClips::Shared().problems().empty()) << PieceClips::Shared().problems()[0];
    CrowdRig rig;
    engine::Scenode& look = *rig.animatedLook;
    engine::Animator& animator = AnimatorOf(look);
    float standingHeight = 0.0f;
    for (int i = 0; i < 60; ++i) {
        rig.Frame();
        // Keeping the peak means a single raised frame is enough to fail the standing check at the
        // end.
        standingHeight = std::max(standingHeight, look.transform().localPosition().y);
    }
    EXPECT_EQ(animator.currentState(), "Idle");

    rig.StartRun();
    rig.Frames(20);  // past the fade into the walk
    // The loop below compares with the Walk clip, which only makes sense once that state is
    // current.
    ASSERT_EQ(animator.currentState(), "Walk");
    const AnimationClip& walk = ClipOf(PieceTypes::Pawn, "Walk");
    float walkingHeight = 0.0f;
    for (int i = 0; i < 60; ++i) {
        rig.Frame();
        const engine::Vec3 at = look.transform().localPosition();
        ASSERT_NEAR(at.y, ClipValue(walk, animator, Part::Position, 1), 1e-4f) << "frame " << i;
        // The clip sways about x and z only, so the expected rotation has no turn about y. Both
        // rotations are compared by the angle between them, not by component.
        const engine::Quat swayed =
            engine::Quat::Euler(ClipValue(walk, animator, Part::Rotation, 0), 0.0f,
                                ClipValue(walk, animator, Part::Rotation, 2));
        ASSERT_LT(engine::Quat::Angle(look.transform().localRotation(), swayed), 0.05f)
            << "frame " << i;
        walkingHeight = std::max(walkingHeight, at.y);
        // The hop lifts the look alone: the piece that physics and the track move stays down.
        ASSERT_FLOAT_EQ(rig.piece->transform().position().y, 0.0f);
    }
    EXPECT_LT(standingHeight, 0.05f);
    EXPECT_GT(walkingHeight, 0.1f) << "a walking pawn hops";
}

TEST(PieceAnimationScenario, AStrongerEnemyLungesAtThePieceAndStandsStillAgain) {
    CrowdRig rig;
    // One level above the player makes the enemy the stronger side: a player at level 1 meets an
    // enemy at level 2.
    engine::Scenode& enemy = rig.AddEnemyInLevel(8, rig.playerLevel.Value() + 1);
    EnemyManager& manager = *enemy.GetComponent<EnemyManager>();
    rig.StartRun();
    ASSERT_GT(
        rig.FramesUntil([&] { return manager.animator->WasTriggerSet("fight"); }, kFrameLimit), 0);
    engine::Scenode& look = manager.animator->node();
    // Taken as the strike begins. It is the origin for the reach and, at the end, proof that the
    // body itself did not move.
    const engine::Vec3 bodyAt = manager.body->node().transform().position();
    // The player comes up the road from lower z: the strike reaches back towards it.
    float reach = 0.0f;
    for (int i = 0; i < 30; ++i) {
        rig.Frame();
        // Positive when the look is at a lower z than its body: 8.0 against 7.7 gives 0.3, enough
        // for the check. The peak is kept because the look also returns.
        reach = std::max(reach, bodyAt.z - look.transform().position().z);
    }
    EXPECT_GT(reach, 0.25f) << "the strike carries the look at the player";
    rig.Frames(60);
    EXPECT_EQ(manager.animator->currentState(), "Idle");
    EXPECT_NEAR(look.transform().localPosition().z, 0.0f, 0.01f) << "and back";
    EXPECT_EQ(manager.body->node().transform().position(), bodyAt);
}

TEST(PieceAnimationScenario, ALostFinaleLetsTheBossStrikeAndThePlayersPieceFall) {
    CrowdRig rig;
    rig.AddEndMarker(12);
    // Five levels above the player, so that the finale is lost.
    BossManager& boss = rig.AddBoss(18, rig.playerLevel.Value() + 5);
    engine::Animator& player = AnimatorOf(*rig.animatedLook);
    rig.StartRun();
    ASSERT_GT(rig.FramesUntil([&] { return rig.recorder.Count("onLevelLose") > 0; }, kFrameLimit),
              0);
    engine::Scenode& bossLook = boss.animator->node();
    // Read once at the loss, so the reach is measured from where the boss stood then.
    const float bossZ = boss.body->node().transform().position().z;
    float reach = 0.0f;
    for (int i = 0; i < 30; ++i) {
        rig.Frame();
        reach = std::max(reach, bossZ - bossLook.transform().position().z);
    }
    EXPECT_GT(reach, 0.25f) << "the boss strikes at the player";
    rig.Frames(60);
    EXPECT_EQ(player.currentState(), "Lose");
    // The y of the rotated up axis is the cosine of the tilt: 1 when upright, 0 when flat. Below
    // 0.2 means tipped by more than about 78 degrees.
    const engine::Vec3 up = rig.animatedLook->transform().localRotation() * engine::Vec3::Up();
    EXPECT_LT(up.y, 0.2f) << "the player's piece lies on the ground";
}

TEST(PieceAnimationScenario, AFriendThatJoinsWalksLeaningBackWithTheCrowd) {
    CrowdRig rig;
    FriendlyManager& joining = rig.AddFriend({0, 0, 4}, 1);
    engine::Animator& animator = *joining.node().GetComponentInChildren<engine::Animator>();
    rig.StartRun();
    // The trigger and the state it leads to have different names: "walk" is set here, and "Slide"
    // is current after the 30 frames.
    ASSERT_GT(rig.FramesUntil([&] { return animator.WasTriggerSet("walk"); }, kFrameLimit), 0);
    rig.Frames(30);
    EXPECT_EQ(animator.currentState(), "Slide");
    // Tipped back about the sideways axis: its up axis leans towards -z.
    const engine::Vec3 up = animator.node().transform().localRotation() * engine::Vec3::Up();
    // For a tilt about x alone, z is minus the sine of the angle, so -0.12 is a lean of about 7
    // degrees.
    EXPECT_LT(up.z, -0.12f) << "leaning back";
}

}  // namespace
