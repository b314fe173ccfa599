/*
 * Checks small behaviours that turn, move or attach nodes: billboards, look-at, rotators, a
 * ping-pong mover, a follower and a prop rig. Each test builds a little world, sets a behaviour
 * up, plays frames of a fixed length and compares the resulting position or rotation. Since the
 * behaviours act while a frame runs, a changed setting or a moved node shows its effect after the
 * next Frame call. SceneRig adds the main camera for the tests that need something to face.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/Utility/AlwaysFaceCamera.h"
#include "game/Utility/AttachRig.h"
#include "game/Utility/AutoRotator.h"
#include "game/Utility/DevCameraRotator.h"
#include "game/Utility/FollowLastFramesLateUpdate.h"
#include "game/Utility/LockRotation.h"
#include "game/Utility/LookAtTargetScenode.h"
#include "game/Utility/PingPongMover.h"
#include "support/Vec3Near.h"

namespace {

using engine::Quat;
using engine::Vec3;

struct SceneRig {
    engine::World world;
    engine::Scenode& cameraNode = world.CreateNode("camera");

    SceneRig() {
        // The tag marks this as the main camera, which the billboards look for without being given
        // one. It stands at z -10, so a billboard at the origin faces it along -z.
        cameraNode.setTag(engine::Camera::kMainCameraTag);
        cameraNode.AddComponent<engine::Camera>();
        cameraNode.transform().setPosition({0, 0, -10});
    }
};

TEST(Billboards, FaceTheCameraThenTurnByTheirExtraRotationAndMendAZeroUp) {
    struct Case {
        Vec3 up;
        Vec3 additional;
        Vec3 expectedForward;
        const char* note;
    };
    const Case cases[] = {
        {{0, 1, 0}, {}, {0, 0, -1}, "straight at the camera"},
        {{0, 0, 0}, {}, {0, 0, -1}, "a zero up becomes world up"},
        {{0, 1, 0}, {0, 180, 0}, {0, 0, 1}, "turned half round after looking"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        SceneRig rig;
        auto& billboard = rig.world.CreateNode("label").AddComponent<AlwaysFaceCamera>();
        billboard.worldUp = c.up;
        billboard.additionalRotation = c.additional;
        rig.world.Frame(0.02f);
        ExpectVec3Near(billboard.transform().forward(), c.expectedForward);
        ExpectVec3Near(billboard.transform().up(), {0, 1, 0});
        // The repaired up vector is written back to the field itself, so the case that began with
        // zero reads (0, 1, 0) here as well.
        EXPECT_EQ(billboard.worldUp, Vec3(0, 1, 0)) << "kept from then on";
    }
}

TEST(Billboards, KeepOriginalRotationAppliesTheStartingTurnAfterLooking) {
    SceneRig rig;
    engine::Scenode& node = rig.world.CreateNode("label");
    // The quarter turn is in place before the first frame, so it is the rotation the billboard
    // starts with and has to keep.
    node.transform().setRotation(Quat::Euler(0, 90, 0));
    auto& billboard = node.AddComponent<LookAtCamera>();
    billboard.KeepOriginalRotation = true;
    rig.world.Frame(0.02f);
    // Facing the camera (-z), then the quarter turn it started with, in its own axes.
    const Quat facing = Quat::LookRotation({0, 0, -1});
    ExpectVec3Near(node.transform().forward(), facing * (Quat::Euler(0, 90, 0) * Vec3::Forward()));
}

TEST(LookAtTargetScenode, LooksAtTheHeldNodeAndLeavesTheRotationWithoutOne) {
    SceneRig rig;
    engine::Scenode& watcher = rig.world.CreateNode("watcher");
    watcher.transform().setRotation(Quat::Euler(0, 30, 0));
    auto& look = watcher.AddComponent<LookAtTargetScenode>();
    // Three stages follow: no variable at all, a variable that holds no node, and one that holds a
    // node. The first two must leave the 30 degree turn alone.
    rig.world.Frame(0.02f);
    ExpectVec3Near(watcher.transform().eulerAngles(), {0, 30, 0}, 1e-3f);

    engine::SharedVar<engine::Ref<engine::Scenode>> held("target");
    // The reference goes through the variable, so the node stored in it later is picked up without
    // setting the target again.
    look.target = engine::ValueRef<engine::Ref<engine::Scenode>>(held);
    rig.world.Frame(0.02f);
    ExpectVec3Near(watcher.transform().eulerAngles(), {0, 30, 0}, 1e-3f);  // holds none

    engine::Scenode& goal = rig.world.CreateNode("goal");
    goal.transform().setPosition({5, 0, 0});
    held.SetValue(&goal);
    // No turn after looking, so forward can be compared directly with the direction to the goal,
    // +x.
    look.postRotation = {0, 0, 0};
    rig.world.Frame(0.02f);
    ExpectVec3Near(watcher.transform().forward(), {1, 0, 0});
}

TEST(Rotators, SpinAtTheirRateAboutTheirOwnAxesAndALockHoldsAgainstTheParent) {
    engine::World world;
    engine::Scenode& spinner = world.CreateNode("spinner");
    spinner.AddComponent<AutoRotator>().Speed = {0, 90, 0};
    engine::Scenode& camera = world.CreateNode("dev camera");
    camera.AddComponent<DevCameraRotator>();
    engine::Scenode& parent = world.CreateNode("parent");
    engine::Scenode& locked = world.CreateNode("locked", &parent);
    locked.AddComponent<LockRotation>();
    for (int i = 0; i < 4; ++i) {
        world.Frame(0.25f);
        // Set after the frame, so the parent is turned away again, to 40, 80, 120 and then 160
        // degrees, each time the lock has run.
        parent.transform().setRotation(Quat::Euler(0, 40.0f * static_cast<float>(i + 1), 0));
    }
    // A second at 90 and at 120 degrees a second.
    ExpectVec3Near(spinner.transform().forward(), Quat::Euler(0, 90, 0) * Vec3::Forward(), 1e-3f);
    // No speed was set here: 120 degrees a second about y is the rotator's own default. Both
    // spinners are read before the extra frame below, which would turn them further.
    ExpectVec3Near(camera.transform().forward(), Quat::Euler(0, 120, 0) * Vec3::Forward(), 1e-3f);
    // The parent's last turn came after the fourth frame, so the lock needs one more frame to
    // bring the child back to its world rotation.
    world.Frame(0.25f);
    ExpectVec3Near(locked.transform().forward(), {0, 0, 1});
}

TEST(PingPongMover, MoversWithTheSameSettingsMoveInStepFromTheGameClock) {
    engine::World world;
    // Every mover starts from the same place, and the linear curve passes the wave through
    // unchanged, so the heights can be worked out by hand.
    auto makeMover = [&](const char* name, bool reverse) {
        engine::Scenode& node = world.CreateNode(name);
        node.transform().setPosition({3, 1, 2});
        PingPongMover* mover = nullptr;
        world.Build([&] {
            mover = &node.AddComponent<PingPongMover>();
            mover->easeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
            mover->isReverse = reverse;
        });
        return mover;
    };
    PingPongMover* early = makeMover("early", false);
    world.Frame(0.5f);
    // Added half a second after the first mover. It must still match it at each sample, which
    // fails if a mover counts time from its own start.
    PingPongMover* late = makeMover("late", false);
    PingPongMover* down = makeMover("down", true);
    struct Sample {
        float clock;
        float height;  // above the start, for the upward movers
    };
    world.Frame(0.5f);  // clock 1: at the top
    // The wave reads 1, 0.5 and 0 at these clocks, and a travel of 0.5 turns that into heights of
    // 0.5, 0.25 and 0. The reversed mover goes the same distances downwards.
    for (const Sample s : {Sample{1.0f, 0.5f}, Sample{1.5f, 0.25f}, Sample{2.0f, 0.0f}}) {
        SCOPED_TRACE(s.clock);
        EXPECT_NEAR(world.time().time(), s.clock, 1e-5f);
        for (PingPongMover* mover : {early, late}) {
            ExpectVec3Near(mover->transform().position(), {3, 1 + s.height, 2});
        }
        ExpectVec3Near(down->transform().position(), {3, 1 - s.height, 2});
        // Brings the clock to the next sample, so it has to come after the checks.
        world.Frame(0.5f);
    }
    // The wave repeats every two seconds: 2.5 reads like 0.5 and 3.0 like 1.0.
    EXPECT_FLOAT_EQ(PingPongMover::TriangleWave(2.5f), 0.5f);
    EXPECT_FLOAT_EQ(PingPongMover::TriangleWave(3.0f), 1.0f);
}

TEST(FollowLastFramesLateUpdate, TrailsItsTargetByOneFrameAndGoesWithIt) {
    engine::World world;
    engine::Scenode& target = world.CreateNode("target");
    engine::Scenode& holder = world.CreateNode("holder");
    engine::Scenode& shadow = world.CreateNode("shadow", &holder);
    auto& follow = shadow.AddComponent<FollowLastFramesLateUpdate>();
    follow.target = &target;
    world.Frame(0.1f);
    // The follower leaves its parent on the first frame, so a moving holder cannot shift it.
    EXPECT_EQ(shadow.parent(), nullptr);
    // With the target at 2, the follower stands at 1, where the target was a frame earlier. The
    // first step gives 0, the target's starting place.
    for (float x : {1.0f, 2.0f, 3.0f}) {
        target.transform().setPosition({x, 0, 0});
        world.Frame(0.1f);
        EXPECT_EQ(shadow.transform().position(), Vec3(x - 1.0f, 0, 0));
    }
    // A Ref turns false once its node is gone, while the plain reference could no longer be used.
    engine::Ref<engine::Scenode> gone = &shadow;
    world.Destroy(target);
    // Two frames: one for the target to go, one for the follower to find it missing and go too.
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_FALSE(gone);

    engine::Scenode& lonely = world.CreateNode("lonely");
    auto& idle = lonely.AddComponent<FollowLastFramesLateUpdate>();
    world.Frame(0.1f);
    EXPECT_FALSE(idle.enabled());  // no target: it switches itself off
}

TEST(AttachRig, PropBonesMoveUnderTheSkeletonsBonesOfTheSameName) {
    // Both ways of finding the joints must give the same hierarchy, so all the checks after the
    // frame are shared.
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "with the cached joints" : "by name search");
        engine::World world;
        engine::Scenode& skeleton = world.CreateNode("skeleton");
        engine::Scenode& spine = world.CreateNode("spine", &skeleton);
        engine::Scenode& hand = world.CreateNode("hand", &spine);
        hand.transform().setPosition({1, 2, 3});
        engine::Scenode& prop = world.CreateNode("sword");
        engine::Scenode& grip = world.CreateNode("hand", &prop);
        // Far from the skeleton's hand, so ending at (1, 2, 3) shows that the bone took over the
        // joint's position.
        grip.transform().setPosition({9, 9, 9});
        engine::Scenode& blade = world.CreateNode("spine", &prop);
        blade.AddComponent<engine::MeshRenderer>();             // a mesh: stays put
        engine::Scenode& tip = world.CreateNode("tip", &prop);  // no joint of that name
        AttachRig* rig = nullptr;
        world.Build([&] {
            rig = &world.CreateNode("rig").AddComponent<AttachRig>();
            rig->_parentJoint = &skeleton;
            rig->_prop = &prop;
        });
        if (cached) {
            rig->Cache();
            // Of the prop's nodes only "hand" is paired: "spine" carries a mesh and "tip" has no
            // namesake. The list of prop joints still holds four, the prop itself and its three
            // children.
            ASSERT_EQ(rig->jointDictionary.size(), 1u);
            EXPECT_EQ(rig->jointDictionary[0].joint, &hand.transform());
            EXPECT_EQ(rig->propJoints.size(), 4u);
        }
        world.Frame(0.02f);
        EXPECT_EQ(grip.parent(), &hand);
        // The prop's name goes in front, so the moved bone no longer shares a name with the joint
        // it hangs under.
        EXPECT_EQ(grip.name(), "sword_hand");
        EXPECT_EQ(grip.transform().position(), Vec3(1, 2, 3));
        EXPECT_EQ(blade.parent(), &prop);
        EXPECT_EQ(tip.parent(), &prop);
        EXPECT_EQ(tip.name(), "tip");
    }
}

}  // namespace
