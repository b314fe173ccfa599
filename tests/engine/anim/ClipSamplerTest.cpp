/*
 * Follows a clip from its curves to the scene: a sampler binds its tracks to slots in a rig,
 * samples a time into a pose, and the rig writes that pose onto the nodes. Binding has to come
 * before the pose is sized, because it is what gives the rig its slots. A pose entry carries full
 * values plus a mask of the parts the clip moves, and writing goes by that mask. Tracks without a
 * matching node are listed by path and take no slot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationRig.h"
#include "engine/anim/ClipSampler.h"
#include "engine/scene/World.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationPose;
using Part = AnimationClip::Part;

// A root that hops (up 1 at half time, down at the end) and a "Body/Head" that turns 90 degrees
// of yaw and grows to twice its width over the clip; the Head's other scale axes have no keys.
std::shared_ptr<const AnimationClip> HopAndTurn(AnimationClip::Wrap wrap) {
    AnimationClip::Track root;
    // A key reads as time, value, slope coming in, slope going out. Rising 1 in half a second is a
    // slope of 2, so matching slopes at both ends of a span make it a straight line: at 0.25 the
    // height is 0.5. The middle key turns from 2 to -2, which gives the hop a sharp top.
    root[Part::Position][1] = AnimationCurve(
        {{0.0f, 0.0f, 2.0f, 2.0f}, {0.5f, 1.0f, 2.0f, -2.0f}, {1.0f, 0.0f, -2.0f, -2.0f}});
    AnimationClip::Track head;
    // Paths start below the root, so "Piece" is not part of them; the root's own track keeps the
    // empty path.
    head.path = "Body/Head";
    head[Part::Rotation][1] = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 90.0f);
    head[Part::Scale][0] = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    return std::make_shared<const AnimationClip>("HopAndTurn", 1.0f, wrap,
                                                 std::vector<AnimationClip::Track>{root, head});
}

struct Scene {
    Scene() {
        // These rest values differ from the usual 0 and 1, so an axis without keys that fell back
        // on a default instead of the rest pose would be noticed. They are set before the rig is
        // reset and bound.
        head.transform().setLocalPosition({0.0f, 0.8f, 0.0f});
        head.transform().setLocalScale({1.0f, 0.5f, 3.0f});
        rig.Reset(root);
    }
    engine::World world;
    engine::Scenode& root = world.CreateNode("Piece");
    engine::Scenode& body = world.CreateNode("Body", &root);
    engine::Scenode& head = world.CreateNode("Head", &body);
    engine::AnimationRig rig;
};

TEST(ClipSampler, SampledTimesGiveThePoseOfTheCurvesOverTheRestPose) {
    struct Case {
        const char* note;
        AnimationClip::Wrap wrap;
        float elapsed;
        float rootY;    // root height
        float headYaw;  // degrees
        float headWidth;
    };
    // Looping keeps the remainder of the one-second length, so 7.5 samples at 0.5, the top of the
    // hop. Holding stops at 1.0, so 1.25 and 30 give the same pose: root back at 0, yaw 90, width
    // 2.
    const Case cases[] = {
        // note                       wrap                       t     y     yaw    width
        {"start", AnimationClip::Wrap::Loop, 0.0f, 0.0f, 0.0f, 1.0f},
        {"rising", AnimationClip::Wrap::Loop, 0.25f, 0.5f, 22.5f, 1.25f},
        {"top of the hop", AnimationClip::Wrap::Loop, 0.5f, 1.0f, 45.0f, 1.5f},
        {"falling", AnimationClip::Wrap::Loop, 0.75f, 0.5f, 67.5f, 1.75f},
        {"a loop starts over", AnimationClip::Wrap::Loop, 1.25f, 0.5f, 22.5f, 1.25f},
        {"many loops on", AnimationClip::Wrap::Loop, 7.5f, 1.0f, 45.0f, 1.5f},
        {"a hold keeps its end", AnimationClip::Wrap::Hold, 1.25f, 0.0f, 90.0f, 2.0f},
        {"long after a hold", AnimationClip::Wrap::Hold, 30.0f, 0.0f, 90.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Scene scene;
        engine::ClipSampler sampler(HopAndTurn(c.wrap));
        std::vector<std::string> missing;
        sampler.Bind(scene.rig, missing);
        ASSERT_TRUE(missing.empty());
        AnimationPose pose;
        pose.Resize(scene.rig.size());
        sampler.Sample(c.elapsed, scene.rig, pose);

        const int root = scene.rig.SlotOf("");
        const int head = scene.rig.SlotOf("Body/Head");
        // Two tracks give two slots: "Body" lies on the head's path but has no track of its own,
        // so it takes none.
        ASSERT_EQ(scene.rig.size(), 2u);
        const AnimationPose::NodePose& rootPose = pose[static_cast<std::size_t>(root)];
        const AnimationPose::NodePose& headPose = pose[static_cast<std::size_t>(head)];
        EXPECT_NEAR(rootPose.position.y, c.rootY, 1e-4f);
        EXPECT_EQ(rootPose.moved, AnimationPose::kPosition) << "the root is only lifted";
        EXPECT_NEAR(headPose.rotation.EulerAngles().y, c.headYaw, 1e-2f);
        EXPECT_NEAR(headPose.scale.x, c.headWidth, 1e-4f);
        // Axes of a moved part without keys keep the rest pose; parts not moved stay at rest.
        EXPECT_FLOAT_EQ(headPose.scale.y, 0.5f);
        EXPECT_FLOAT_EQ(headPose.scale.z, 3.0f);
        EXPECT_FLOAT_EQ(headPose.position.y, 0.8f);
        // Scale is marked as a whole even though only its x axis has keys, which is why y and z
        // have to carry the rest values when the pose is written.
        EXPECT_EQ(headPose.moved, AnimationPose::kRotation | AnimationPose::kScale);
    }
}

TEST(ClipSampler, WritingThePoseMovesOnlyThePartsTheClipMoves) {
    Scene scene;
    engine::ClipSampler sampler(HopAndTurn(AnimationClip::Wrap::Loop));
    std::vector<std::string> missing;
    sampler.Bind(scene.rig, missing);
    AnimationPose pose;
    pose.Resize(scene.rig.size());
    sampler.Sample(0.5f, scene.rig, pose);
    // Something else moves the head after the rig took its rest pose.
    scene.head.transform().setLocalPosition({5.0f, 5.0f, 5.0f});
    // The clip has no scale curve for the root, so this value has to survive the write, just like
    // the head's new position.
    scene.root.transform().setLocalScale({2.0f, 2.0f, 2.0f});

    scene.rig.Write(pose);

    EXPECT_FLOAT_EQ(scene.root.transform().localPosition().y, 1.0f);
    EXPECT_EQ(scene.root.transform().localScale(), engine::Vec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(scene.head.transform().localPosition(), engine::Vec3(5.0f, 5.0f, 5.0f));
    EXPECT_NEAR(scene.head.transform().localEulerAngles().y, 45.0f, 1e-2f);
}

TEST(ClipSampler, ATrackWhoseNodeIsMissingIsReportedAndLeftOut) {
    AnimationClip::Track lost;
    lost.path = "Body/Tail";
    lost[Part::Position][0] = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::ClipSampler sampler(std::make_shared<const AnimationClip>(
        "Wag", 1.0f, AnimationClip::Wrap::Loop, std::vector<AnimationClip::Track>{lost}));
    Scene scene;
    std::vector<std::string> missing;
    sampler.Bind(scene.rig, missing);
    EXPECT_EQ(missing, std::vector<std::string>{"Body/Tail"});
    AnimationPose pose;
    pose.Resize(scene.rig.size());
    // With its only track left out, the sampler works on a pose without entries, and the call has
    // to get through that.
    sampler.Sample(0.5f, scene.rig, pose);
    EXPECT_EQ(scene.rig.size(), 0u);
}

}  // namespace
