#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/RoutePlanner.h"

namespace {

using Piece = RoutePlanner::Piece;

// The lanes the route steers to at each of `distances`, from the run's start in the middle of
// the road at level 1, without a crowd.
std::vector<float> Lanes(const std::vector<Piece>& pieces, const std::vector<float>& distances,
                         RoutePlanner& planner) {
    planner.Plan(pieces, 0.0f, 0.0f, 1, 0, 1);
    std::vector<float> lanes;
    for (float d : distances) {
        float lane = NAN;
        lanes.push_back(planner.LaneAt(d, lane) ? lane : NAN);
    }
    return lanes;
}

TEST(RoutePlanner, WeighsTheWholeRoadAndKeepsClearOfWhatItCannotBeat) {
    RoutePlanner planner;
    // A stronger enemy in the middle, then a friend on one side and a weak enemy on the other:
    // the friend is worth more, and the strong one is passed at least a lane and more away.
    const std::vector<Piece> choice = {
        {20.0f, 0.0f, 5, false}, {24.0f, -1.45f, 1, false}, {24.0f, 1.45f, 2, true}};
    const std::vector<float> lanes = Lanes(choice, {10.0f, 23.0f}, planner);
    EXPECT_GE(std::fabs(lanes[0]), RoutePlanner::kKeepClear);
    EXPECT_NEAR(lanes[1], 1.45f, RoutePlanner::kTouch);
    EXPECT_EQ(planner.strength(), 3);
    EXPECT_EQ(planner.ExpectedLevel(), 1);
}

TEST(RoutePlanner, ClimbsALadderThatOnlyOpensOnceItsFirstStepIsKnocked) {
    RoutePlanner planner;
    // Level 1 beats only the first step; each knock opens the next.
    const std::vector<Piece> ladder = {{20.0f, -1.2f, 1, false},
                                       {23.0f, -1.2f, 2, false},
                                       {26.0f, -1.2f, 3, false},
                                       {23.0f, 1.2f, 1, true}};
    const std::vector<float> lanes = Lanes(ladder, {15.0f, 22.0f, 25.0f}, planner);
    for (float lane : lanes) {
        EXPECT_NEAR(lane, -1.2f, RoutePlanner::kTouch);
    }
    EXPECT_EQ(planner.ExpectedLevel(), 3) << "two steps knocked before the last";
    EXPECT_EQ(planner.strength(), 4);
}

TEST(RoutePlanner, GivesUpWhereNoWayThroughIsLeftAndLeavesAFriendOutOfReach) {
    RoutePlanner planner;
    std::vector<Piece> wall;
    for (float x : {-1.5f, -0.5f, 0.5f, 1.5f}) {
        wall.push_back({20.0f, x, 9, false});
    }
    float lane = 0.0f;
    planner.Plan(wall, 0.0f, 0.0f, 1, 0, 1);
    EXPECT_FALSE(planner.LaneAt(0.0f, lane));
    EXPECT_EQ(planner.strength(), 0);
    // A friend across the road half a unit ahead cannot be reached in time.
    const std::vector<Piece> tooClose = {{0.5f, 1.5f, 3, true}};
    planner.Plan(tooClose, 0.0f, -1.5f, 1, 0, 1);
    EXPECT_EQ(planner.strength(), 1);
}

}  // namespace
