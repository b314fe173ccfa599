/*
 * Runs whole frames of a small world and checks where the camera node ends up as virtual cameras
 * follow targets, gain or lose priority, blend and cut. Each test builds a rig, changes cameras or
 * targets between frames, and reads the result from the rig's camera node and often from the
 * brain. Changes show after the next frame, so the checks come after a call to Frames, and the
 * blend checks depend on the number of frames run.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/World.h"
#include "support/Vec3Near.h"

namespace {

using engine::CameraBrain;
using engine::Quat;
using engine::Scenode;
using engine::Vec3;
using engine::VirtualCamera;
using engine::World;

// The members are initialised in the order they are declared: world must come first, because the
// node is created in it and the brain on that node. A rig owns its world, so two rigs share no
// cameras.
struct RigFixture {
    World world;
    Scenode& cameraNode = world.CreateNode("Main Camera");
    CameraBrain& brain = cameraNode.AddComponent<CameraBrain>();

    VirtualCamera& AddCamera(const char* name, const Vec3& position, int priority) {
        Scenode& node = world.CreateNode(name);
        node.transform().setPosition(position);
        VirtualCamera& camera = node.AddComponent<VirtualCamera>();
        camera.priority = priority;
        return camera;
    }
    Vec3 shown() const { return cameraNode.transform().position(); }
    // The default step of 0.25 is exact in binary, so four steps add up to exactly 1.0 and a blend
    // of one second ends on a known frame.
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) {
            world.Frame(dt);
        }
    }
};

TEST(VirtualCamera, FollowAndLookAtPlaceTheCamera) {
    // columns: follow target yaw, look-at target, expected camera position, look-at set
    struct Case {
        float yaw;
        Vec3 lookAtPosition;
        Vec3 expected;
        bool hasLookAt;
    } cases[] = {
        {0.0f, {0, 0, 10}, {0, 3, 4}, true},     // offset (0, 3, -6) behind the target
        {90.0f, {0, 0, 10}, {-6, 3, 10}, true},  // the offset turns with the target
        {0.0f, {5, 3, 4}, {0, 3, 4}, true},      // looking somewhere else than it follows
        {0.0f, {}, {0, 3, 4}, false},            // no look-at: keeps its own rotation
    };
    for (const Case& c : cases) {
        RigFixture f;
        Scenode& target = f.world.CreateNode("target");
        target.transform().setPosition({0, 0, 10});
        // Worked example for yaw 90: the offset (0, 3, -6) turns to (-6, 3, 0), and added to the
        // target at (0, 0, 10) gives (-6, 3, 10).
        target.transform().setEulerAngles({0, c.yaw, 0});
        Scenode& aim = f.world.CreateNode("aim");
        aim.transform().setPosition(c.lookAtPosition);
        VirtualCamera& camera = f.AddCamera("vcam", {}, 10);
        // Facing -z tells the cases apart: without a look-at the shown forward must still be (0,
        // 0, -1), although the followed target has yaw 0.
        camera.transform().setEulerAngles({0, 180, 0});
        camera.follow = &target;
        if (c.hasLookAt) {
            camera.lookAt = &aim;
        }
        f.Frames(1);
        ExpectVec3Near(f.shown(), c.expected);
        Vec3 expectedForward =
            c.hasLookAt ? (c.lookAtPosition - c.expected).Normalized() : Vec3{0, 0, -1};
        ExpectVec3Near(f.cameraNode.transform().forward(), expectedForward);
    }
}

TEST(VirtualCamera, DampingClosesTheGapAtTheSamePaceAtAnyFrameRate) {
    auto positionAfterOneSecond = [](int frames) {
        RigFixture f;
        Scenode& target = f.world.CreateNode("target");
        VirtualCamera& camera = f.AddCamera("vcam", {}, 10);
        camera.follow = &target;
        camera.followOffset = Vec3::Zero();
        camera.damping = 0.5f;
        f.Frames(1);  // the first placement snaps
        target.transform().setPosition({10, 0, 0});
        // Both runs cover one second, ten steps of 0.1 or sixty of 1/60; with a damping of 0.5, x
        // should reach about 8.65 of 10 in each.
        f.Frames(frames, 1.0f / static_cast<float>(frames));
        return f.shown().x;
    };
    const float at10 = positionAfterOneSecond(10);
    const float at60 = positionAfterOneSecond(60);
    // Two damping times: all but e^-2 (about 13.5 %) of the gap is closed.
    EXPECT_NEAR(at10, 10.0f * (1.0f - std::exp(-2.0f)), 1e-3f);
    EXPECT_NEAR(at60, at10, 1e-3f);
}

TEST(CameraBrain, PrioritySwitchBlendsAndTheBlendEndsAfterTheBlendTime) {
    RigFixture f;
    f.brain.blendTime = 1.0f;
    f.brain.blendEase = engine::Ease::Linear;
    VirtualCamera& first = f.AddCamera("first", {0, 0, 0}, 10);
    VirtualCamera& second = f.AddCamera("second", {8, 0, 0}, 5);
    f.Frames(1);
    EXPECT_EQ(f.brain.activeCamera(), &first);
    EXPECT_FALSE(f.brain.IsBlending());  // the first camera is a cut
    ExpectVec3Near(f.shown(), {0, 0, 0});

    second.priority = 20;
    f.Frames(1);
    EXPECT_EQ(f.brain.activeCamera(), &second);
    EXPECT_TRUE(f.brain.IsBlending());
    ExpectVec3Near(f.shown(), {0, 0, 0});  // the blend starts where the camera was
    // The switching frame showed progress 0, so these two frames bring the linear blend to 0.5 and
    // x to 4. The next reaches 0.75 and still blends; the one after reaches 1.0 and ends it.
    f.Frames(2);
    EXPECT_TRUE(f.brain.IsBlending());
    ExpectVec3Near(f.shown(), {4, 0, 0});
    f.Frames(1);
    EXPECT_TRUE(f.brain.IsBlending());
    f.Frames(1);
    EXPECT_FALSE(f.brain.IsBlending());
    ExpectVec3Near(f.shown(), {8, 0, 0});
}

TEST(CameraBrain, ACutShowsTheBestCameraSnappedWithNoBlendEvenMidBlend) {
    RigFixture f;
    f.brain.blendTime = 1.0f;
    VirtualCamera& chase = f.AddCamera("chase", {0, 0, 0}, 10);
    Scenode& target = f.world.CreateNode("target");
    chase.follow = &target;
    chase.followOffset = {0, 0, 0};
    chase.damping = 0.5f;
    VirtualCamera& end = f.AddCamera("end", {8, 0, 0}, 5);
    f.Frames(1);
    end.priority = 20;
    f.Frames(1);
    ASSERT_TRUE(f.brain.IsBlending());

    // The scene changes behind a fade: the chase camera's target jumps and takes over again.
    target.transform().setPosition({0, 0, -30});
    // Back at priority 0, the end camera loses to the chase camera's 10. With damping, one frame
    // of 0.25 at a damping of 0.5 would close about 39 % of the 30 units, so reaching -30 at once
    // shows that it was skipped.
    end.priority = 0;
    f.brain.Cut();
    f.Frames(1);
    EXPECT_EQ(f.brain.activeCamera(), &chase);
    EXPECT_FALSE(f.brain.IsBlending());
    ExpectVec3Near(f.shown(), {0, 0, -30});  // no damping on the way either
}

TEST(CameraBrain, PicksTheLiveCameraOfHighestPriority) {
    enum class Change { DisableBest, DeactivateBestNode, DestroyBest, TieGoneLiveLater, TieOlder };
    // columns: what happens to the cameras, whether "low" is shown afterwards
    struct Case {
        Change change;
        bool lowShown;
    } cases[] = {
        {Change::DisableBest, true},      {Change::DeactivateBestNode, true},
        {Change::DestroyBest, true},       // blends from where the camera was
        {Change::TieGoneLiveLater, true},  // of equal priorities the one live last wins
        {Change::TieOlder, false},
    };
    for (const Case& c : cases) {
        RigFixture f;
        VirtualCamera& low = f.AddCamera("low", {0, 0, 0}, 10);
        VirtualCamera& best = f.AddCamera("best", {8, 0, 0}, 20);
        f.Frames(1);
        ASSERT_EQ(f.brain.activeCamera(), &best);
        switch (c.change) {
            case Change::DisableBest:
                best.setEnabled(false);
                break;
            case Change::DeactivateBestNode:
                best.node().SetActive(false);
                break;
            case Change::DestroyBest:
                f.world.Destroy(best.node());
                f.Frames(1);  // gone at the end of this frame; the brain switches in the next
                break;
            case Change::TieGoneLiveLater:
                low.priority = 20;
                // Going off and on between two frames is enough to make this camera the later one
                // to go live, which wins the tie at 20.
                low.setEnabled(false);
                low.setEnabled(true);
                break;
            case Change::TieOlder:
                low.priority = 20;
                break;
        }
        f.Frames(1);
        EXPECT_EQ(f.brain.activeCamera(), c.lowShown ? &low : &best) << static_cast<int>(c.change);
        EXPECT_EQ(f.brain.IsBlending(), c.lowShown) << static_cast<int>(c.change);
    }
}

TEST(CameraBrain, ABlendCutShortStartsTheNextFromWhereTheCameraIs) {
    RigFixture f;
    f.brain.blendTime = 1.0f;
    f.AddCamera("a", {0, 0, 0}, 10);
    VirtualCamera& b = f.AddCamera("b", {8, 0, 0}, 5);
    VirtualCamera& c = f.AddCamera("c", {0, 8, 0}, 1);
    f.Frames(1);
    b.priority = 20;
    f.Frames(3);
    // Two steps of 0.25 into the blend. The position is read rather than written as a number
    // because the ease is left at its default. The next blend must start from here, not from the
    // place of a or b.
    const Vec3 midway = f.shown();
    c.priority = 30;
    f.Frames(1);
    EXPECT_EQ(f.brain.activeCamera(), &c);
    ExpectVec3Near(f.shown(), midway);
    f.Frames(4);
    EXPECT_FALSE(f.brain.IsBlending());
    ExpectVec3Near(f.shown(), {0, 8, 0});
}

TEST(CameraBrain, SeesOnlyTheCamerasOfItsOwnWorldAndHoldsStillWithoutAny) {
    RigFixture f;
    RigFixture other;
    // A priority of 100 would win if cameras of another world were seen.
    other.AddCamera("elsewhere", {5, 5, 5}, 100);
    f.cameraNode.transform().setPosition({1, 2, 3});
    f.Frames(2);
    EXPECT_EQ(f.brain.activeCamera(), nullptr);
    ExpectVec3Near(f.shown(), {1, 2, 3});
}

}  // namespace
