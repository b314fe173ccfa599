#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "game/Gameplay/PiecesFollowManager.h"
#include "game/Gameplay/ShowGroup.h"

namespace {

using engine::Vec3;

TEST(PiecesFollowManager, LimitsKeepTheCrowdsBoxInsideTheTrackBand) {
    struct Case {
        const char* name;
        Vec3 rootPosition;          // the player's root, parent of the crowd's parent
        float crowdX;               // crowd parent's local x
        std::vector<Vec3> members;  // local positions under the crowd's parent
        float boundsX;
        float mylimitX;
        float limitLow;
        float limitHigh;
    };
    const Case cases[] = {
        // name              root        crowdX  members                   size  mylim  low   high
        {"no member", {0, 0, 0}, 0.0f, {}, 1, 0, -1.5f, 1.5f},
        {"one member off centre", {0, 0, 0}, 0.7f, {{3, 0, -1}}, 1, 0, -1.5f, 1.5f},
        {"two members, centred", {0, 0, 0}, 0, {{-1, 0, -1}, {1, 0, -2}}, 2, 0, -1, 1},
        {"box right of the origin", {0, 0, 0}, 0.3f, {{0, 0, 0}, {1, 0, -1}}, 1, 0.5f, -2, 1},
        // The box centre is taken in the root's space: the root's own position cancels out.
        {"root away from the world origin", {10, 0, 5}, 0, {{-1, 0, 0}, {1, 0, 0}}, 2, 0, -1, 1},
        // Wider than the band: the low limit ends above the high one.
        {"crowd wider than the track",
         {0, 0, 0},
         0,
         {{-2.5f, 0, 0}, {2.5f, 0, 0}},
         5,
         0,
         0.5f,
         -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::Scenode& root = world.CreateNode("player");
        root.transform().setLocalPosition(c.rootPosition);
        engine::Scenode& crowd = world.CreateNode("followers", &root);
        crowd.transform().setLocalPosition({c.crowdX, 0, -1});
        for (const Vec3& p : c.members) {
            world.CreateNode("member", &crowd).transform().setLocalPosition(p);
        }
        auto& manager = crowd.AddComponent<PiecesFollowManager>();
        world.Frame(1.0f / 60);
        EXPECT_FLOAT_EQ(manager.bounds.x, c.boundsX);
        EXPECT_NEAR(manager.mylimit.x, c.mylimitX, 1e-5f);
        EXPECT_NEAR(manager.limit.x, c.limitLow, 1e-5f);
        EXPECT_NEAR(manager.limit.y, c.limitHigh, 1e-5f);
    }
}

TEST(PiecesFollowManager, BoxEnclosesMemberPositionsOnly) {
    engine::World world;
    engine::Scenode& crowd = world.CreateNode("followers");
    world.CreateNode("a", &crowd).transform().setLocalPosition({-1, 0, 0});
    world.CreateNode("b", &crowd).transform().setLocalPosition({2, 1, -3});
    world.CreateNode("c", &crowd).transform().setLocalPosition({0, 0, -1});
    const engine::Bounds box = crowd.AddComponent<PiecesFollowManager>().GetCenterPoint();
    EXPECT_EQ(box.size, (Vec3{3, 1, 3}));
    EXPECT_EQ(box.center, (Vec3{0.5f, 0.5f, -1.5f}));
}

TEST(ShowGroup, MoveEasesTowardTheLastMembersDepth) {
    struct Case {
        const char* name;
        Vec3 offset;
        float frameSeconds;
        Vec3 expected;
    };
    const Case cases[] = {
        // Starting at (1, 0, 0) after a frame of `frameSeconds`, smoothTime 0.5, last z = -4.
        {"a quarter of the way", {0, 0, 0}, 0.5f, {1, 0, -1}},
        // Offsets on x and y are added to the own position, so it drifts by their share.
        {"offset drifts", {2, 0, 1}, 0.5f, {1.5f, 0, -0.75f}},
        {"factor clamped to 1", {0, 0, 0}, 4.0f, {1, 0, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::Scenode& group = world.CreateNode("group");
        for (float z : {0.0f, -2.0f, -4.0f}) {
            world.CreateNode("member", &group).transform().setLocalPosition({5, 0, z});
        }
        auto& follower = world.CreateNode("camera point").AddComponent<ShowGroup>();
        follower.parent = &group.transform();
        follower.offset = c.offset;
        follower.transform().setLocalPosition({1, 0, 0});
        world.time().setFixedDeltaTime(10.0f);  // no physics steps are wanted here
        world.Frame(c.frameSeconds);
        follower.Move();
        const Vec3 p = follower.transform().localPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

TEST(ShowGroup, EmptyGroupLeavesItWhereItIs) {
    engine::World world;
    engine::Scenode& group = world.CreateNode("group");
    auto& follower = world.CreateNode("camera point").AddComponent<ShowGroup>();
    follower.parent = &group.transform();
    follower.transform().setLocalPosition({1, 2, 3});
    world.Frame(0.5f);
    follower.Move();
    EXPECT_EQ(follower.transform().localPosition(), (Vec3{1, 2, 3}));
}

}  // namespace
