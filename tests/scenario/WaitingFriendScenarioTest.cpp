/*
 * Samples the height of a friend's "Bob" node over 90 frames while it waits, then starts the run
 * and checks that its offset is exactly zero after the friend has joined.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/CrowdRig.h"

namespace {

// The look of a friend, which bobs while it waits.
engine::Scenode& BobOf(FriendlyManager& friendly) {
    return *friendly.mesh->node().Find("Bob");
}

TEST(WaitingFriendScenario, AFriendBobsWhileItWaitsAndStopsOnItsBodyOnceItJoins) {
    CrowdRig rig;
    FriendlyManager& waiting = rig.AddFriend({0, 0, 12}, 1);
    engine::Scenode& bob = BobOf(waiting);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 90; ++i) {  // 1.5 s: more than half a bob
        rig.Frame();
        const float y = bob.transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        EXPECT_EQ(bob.transform().localPosition().x, 0.0f);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.02f);
    EXPECT_GT(highest, 0.1f);
    // The extra 1e-4 allows for float rounding at the top of the bob.
    EXPECT_LE(highest, 0.18f + 1e-4f);

    rig.StartRun();
    const int frames = rig.FramesUntil([&] { return rig.followers->childCount() == 1; }, 600);
    ASSERT_GT(frames, 0);
    // The comparison below is exact, so the look first gets 30 frames to settle.
    rig.Frames(30);
    EXPECT_EQ(bob.transform().localPosition(), engine::Vec3::Zero());
}

}  // namespace
