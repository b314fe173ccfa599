/*
 * These tests check where FollowingBatPositionManager places the children of its node in three
 * layouts: widening bowling rows, a grid of fixed width and a block that grows forward. Child
 * order decides who gets which slot, and all positions are local to the formation node. Instant
 * layouts are checked right after the call, animated ones after enough frames for their tweens to
 * finish. A last test starts a new layout while an earlier one is still moving.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/Gameplay/FollowingBatPositionManager.h"

namespace {

using engine::Vec3;

// At this step 30 frames make half a second and 60 make one second, the two tween lengths tested
// below.
constexpr float kBatFrame = 1.0f / 60.0f;

// A formation node with `members` children, all starting away from any slot.
struct Formation {
    explicit Formation(int members) {
        for (int i = 0; i < members; ++i) {
            AddMember();
        }
        manager.colsOffset = 2.0f;
        manager.rowsOffset = 1.5f;
    }
    engine::Scenode& AddMember() {
        engine::Scenode& member = world.CreateNode("member", &root);
        // No expected slot has this position, so a member that was never placed cannot pass by
        // accident. The height of 9 also shows how far an animated move to y 0 has come.
        member.transform().setLocalPosition({9, 9, 9});
        return member;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kBatFrame);
        }
    }
    Vec3 PositionOf(int child) const { return root.GetChild(child)->transform().localPosition(); }
    void ExpectAt(const std::vector<Vec3>& expected) const {
        // The sizes must match before the loop, which indexes children by the expected list.
        ASSERT_EQ(root.childCount(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const Vec3 p = PositionOf(static_cast<int>(i));
            EXPECT_NEAR(p.x, expected[i].x, 1e-4f);
            EXPECT_NEAR(p.y, expected[i].y, 1e-4f);
            EXPECT_NEAR(p.z, expected[i].z, 1e-4f);
        }
    }

    // The world is declared first because root and manager are references to things living in it.
    engine::World world;
    engine::Scenode& root = world.CreateNode("followers");
    FollowingBatPositionManager& manager = root.AddComponent<FollowingBatPositionManager>();
};

// The bowling slots in the order they fill, for colsOffset 2 and rowsOffset 1.5: rows of 2, 3
// and 4 centred on the axis, then the first slot of the row of 5.
const Vec3 kBowlingSlots[] = {
    {-1, 0, 0},    {1, 0, 0},                               // row 0
    {-2, 0, -1.5}, {0, 0, -1.5}, {2, 0, -1.5},              // row 1
    {-3, 0, -3},   {-1, 0, -3},  {1, 0, -3},   {3, 0, -3},  // row 2
    {-4, 0, -4.5},                                          // row 3, left end
};

// The row counter ends one past the last row looked at, including an empty one. Five members fill
// rows of 2 and 3 exactly, then row 2 is visited and found empty, giving 3; with six members that
// row holds one piece and the count is still 3.
TEST(FollowingBatPositionManager, BowlingRowsWidenAndAShortRowFillsFromTheLeft) {
    struct Case {
        int members;
        int rowsVisited;  // currentChildIndex afterwards
    };
    const Case cases[] = {
        {0, 1},          // nothing placed, one empty row visited
        {1, 1}, {2, 2},  // a full row visits one more, empty row
        {3, 2}, {4, 2}, {5, 3}, {6, 3}, {9, 4}, {10, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        Formation formation(c.members);
        formation.manager.ReArrangeBowling(false);
        // The pointer pair selects the first slots of the table, none for 0 members. The table has
        // ten entries, so a case with more members needs more slots there first.
        formation.ExpectAt({kBowlingSlots, kBowlingSlots + c.members});
        EXPECT_EQ(formation.manager.currentChildIndex, c.rowsVisited);
    }
}

// Unlike bowling, a short last row is centred on the pieces it has. With 5 members in 3 columns,
// the last two stand at 2 (0 - 0.5) = -1 and 2 (1 - 0.5) = 1.
TEST(FollowingBatPositionManager, GridRowsOfFixedWidthCentreAShortLastRowOnItsOwnCount) {
    struct Case {
        const char* name;
        int members;
        int columns;
        std::vector<Vec3> expected;
    };
    const Case cases[] = {
        {"no member", 0, 3, {}},
        {"5 in 3 columns", 5, 3, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {-1, 0, -1.5f}, {1, 0, -1.5f}}},
        {"exactly one row", 3, 3, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}},
        {"fewer than a row", 2, 5, {{-1, 0, 0}, {1, 0, 0}}},
        {"one column", 3, 1, {{0, 0, 0}, {0, 0, -1.5f}, {0, 0, -3}}},
        {"lone last member", 3, 2, {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Formation formation(c.members);
        // This int, with a small c, is the width for ReArrange. Organize reads the float
        // numberOfColumns, a separate field that differs only in that letter.
        formation.manager.numberOfcolumns = c.columns;
        formation.manager.ReArrange(false);
        formation.ExpectAt(c.expected);
    }
}

TEST(FollowingBatPositionManager, BlockCellsGoForwardAndReachTheirPlaceInHalfASecond) {
    struct Case {
        const char* name;
        float size;
        float columns;
        int members;
        std::vector<Vec3> expected;
    };
    const Case cases[] = {
        {"3 columns of 1", 1, 3, 4, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {-1, 0, 1}}},
        {"one column of 2", 2, 1, 2, {{0, 0, 0}, {0, 0, 2}}},
        // 2.5 columns: (col + 1) mod 2.5 is first 0 after the fifth piece.
        {"2.5 columns of 2",
         2,
         2.5f,
         6,
         {{-1.5f, 0, 0}, {0.5f, 0, 0}, {2.5f, 0, 0}, {4.5f, 0, 0}, {6.5f, 0, 0}, {-1.5f, 0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Formation formation(c.members);
        formation.manager.size = c.size;
        formation.manager.numberOfColumns = c.columns;
        formation.manager.Organize();
        // Always animated: nobody has moved before a frame has run.
        EXPECT_EQ(formation.PositionOf(0), (Vec3{9, 9, 9}));
        formation.Frames(15);
        // After a quarter of a second the first piece must still be on its way; a shorter tween
        // would fail here.
        EXPECT_NE(formation.PositionOf(0), c.expected[0]);
        formation.Frames(15);
        formation.ExpectAt(c.expected);
    }
}

TEST(FollowingBatPositionManager, AnimatedLayoutsTakeOneSecondInstantOnesStartNoTween) {
    using Layout = void (*)(FollowingBatPositionManager&, bool);
    struct Case {
        const char* name;
        Layout layout;
        std::vector<Vec3> expected;  // three members
    };
    const Case cases[] = {
        {"bowling",
         [](FollowingBatPositionManager& m, bool animate) { m.ReArrangeBowling(animate); },
         {kBowlingSlots, kBowlingSlots + 3}},
        {"grid",
         [](FollowingBatPositionManager& m, bool animate) { m.ReArrange(animate); },
         {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Formation instant(3);
        instant.manager.numberOfcolumns = 3;
        c.layout(instant.manager, false);
        instant.ExpectAt(c.expected);
        EXPECT_EQ(engine::TweenSystem::In(instant.world).playingCount(), 0u);

        Formation animated(3);
        animated.manager.numberOfcolumns = 3;
        c.layout(animated.manager, true);
        EXPECT_EQ(animated.PositionOf(0), (Vec3{9, 9, 9}));
        animated.Frames(30);
        const Vec3 halfway = animated.PositionOf(0);
        EXPECT_NE(halfway, (Vec3{9, 9, 9}));
        EXPECT_GT(halfway.y, 0.0f);  // on its way down to y 0, not there yet
        animated.Frames(30);
        animated.ExpectAt(c.expected);
        // One further frame lets the finished tweens leave the system before they are counted.
        animated.Frames(1);
        EXPECT_EQ(engine::TweenSystem::In(animated.world).playingCount(), 0u);
    }
}

TEST(FollowingBatPositionManager, ALayoutDuringAnEarlierOneEndsOnTheNewPlaces) {
    Formation formation(3);
    formation.manager.ReArrangeBowling(true);
    formation.Frames(30);
    // The first member falls off: the others move up while their first moves still run.
    engine::Scenode& other = formation.world.CreateNode("elsewhere");
    // The remaining two move down one child index, so their targets change in mid-flight: from (1,
    // 0, 0) and (-2, 0, -1.5) to (-1, 0, 0) and (1, 0, 0). If the first tweens had the last word,
    // the members would end on the old places.
    formation.root.GetChild(0)->SetParent(&other);
    formation.manager.ReArrangeBowling(true);
    formation.Frames(60);
    formation.ExpectAt({{-1, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(formation.manager.currentChildIndex, 2);
}

}  // namespace
