/*
 * Feeds pointer events to a touch tracker and checks the touches it reports frame by frame. Events
 * only gather until BuildFrame turns them into at most one touch per finger, so the order of
 * events and Frame calls is what each test is about. A finger leaves the tracker after the frame
 * that reports it as ended or canceled. One test passes the result on to Input to see what
 * single-touch reading leaves.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/TouchTracker.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TouchTrackerTest : public ::testing::Test {
protected:
    // Returns a copy, so a test can keep the touches of one frame while the shared vector is
    // rebuilt for the next.
    std::vector<Touch> Frame() {
        tracker.BuildFrame(kFrame, touches);
        return touches;
    }

    TouchTracker tracker;
    std::vector<Touch> touches;
};

TEST_F(TouchTrackerTest, FingerGoesThroughBeganMovedStationaryEnded) {
    tracker.PointerDown(0, {10, 20});
    auto began = Frame();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].phase, TouchPhase::Began);
    EXPECT_EQ(began[0].position, Vec2(10, 20));
    EXPECT_EQ(began[0].deltaPosition, Vec2());

    tracker.PointerMoved(0, {15, 18});
    // Two moves in one frame merge: from (10, 20) to (16, 25) is (6, 5), whatever lay between.
    tracker.PointerMoved(0, {16, 25});
    auto moved = Frame();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].phase, TouchPhase::Moved);
    EXPECT_EQ(moved[0].deltaPosition, Vec2(6, 5)) << "the sum of the moves since the last frame";

    auto still = Frame();
    EXPECT_EQ(still[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(still[0].deltaPosition, Vec2());
    auto stillAgain = Frame();
    // Nothing has changed since the frame of the move, and this is the second frame after it,
    // hence two frame times.
    EXPECT_NEAR(stillAgain[0].deltaTime, 2 * kFrame, 1e-6f) << "time since it last changed";

    // The lift brings a position of its own, so the last delta is 20 - 16 = 4 across.
    tracker.PointerUp(0, {20, 25});
    auto ended = Frame();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].phase, TouchPhase::Ended);
    EXPECT_EQ(ended[0].deltaPosition, Vec2(4, 0));
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(tracker.empty());
}

TEST_F(TouchTrackerTest, TapBetweenTwoFramesIsNotLost) {
    tracker.PointerDown(0, {5, 5});
    tracker.PointerUp(0, {5, 5});
    // Both events are already in, yet one touch can show only one phase per frame, so the end
    // waits for the next one.
    auto first = Frame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].phase, TouchPhase::Began);
    auto second = Frame();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(TouchTrackerTest, FingersReportOldestFirstAndOnlyTheFirstReachesSingleTouchInput) {
    // The older finger has the higher number, so sorting by id would give a different order and
    // fail.
    tracker.PointerDown(3, {1, 1});
    Frame();
    tracker.PointerDown(1, {2, 2});
    auto both = Frame();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].fingerId, 3);
    EXPECT_EQ(both[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(both[1].fingerId, 1);
    EXPECT_EQ(both[1].phase, TouchPhase::Began);

    Input input;
    // Set before the touches are handed over, so that Input cuts them down to the first.
    input.setMultiTouchEnabled(false);
    input.SetTouches(both);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, 3);
}

// With one finger read at a time, a press beside a lift in the same frame would go unseen.
TEST_F(TouchTrackerTest, APressLandingAsAnotherFingerLiftsGoesDownInTheNextFrame) {
    struct Case {
        const char* name;
        int lifting;
        int pressing;
    };
    const Case cases[] = {{"the mouse, lifted and pressed again", 0, 0}, {"a second finger", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without fingers left over from the one before.
        tracker = TouchTracker{};
        tracker.PointerDown(c.lifting, {10, 10});
        Frame();
        tracker.PointerUp(c.lifting, {12, 10});
        tracker.PointerDown(c.pressing, {50, 60});
        auto lift = Frame();
        ASSERT_EQ(lift.size(), 1u);
        EXPECT_EQ(lift[0].phase, TouchPhase::Ended);
        // In the mouse case both events belong to finger 0, so the waiting press at (50, 60) must
        // not leak into the position of the lift.
        EXPECT_EQ(lift[0].position, Vec2(12, 10));
        auto press = Frame();
        ASSERT_EQ(press.size(), 1u);
        EXPECT_EQ(press[0].phase, TouchPhase::Began);
        EXPECT_EQ(press[0].fingerId, c.pressing);
        EXPECT_EQ(press[0].position, Vec2(50, 60));
        tracker.PointerUp(c.pressing, {50, 60});
        EXPECT_EQ(Frame()[0].phase, TouchPhase::Ended);
        EXPECT_TRUE(tracker.empty());
    }
}

TEST_F(TouchTrackerTest, EventsForUnknownFingersChangeNothingAndCancelEndsEveryFinger) {
    tracker.PointerMoved(7, {1, 1});
    tracker.PointerUp(7, {1, 1});
    EXPECT_TRUE(Frame().empty());

    tracker.PointerDown(0, {1, 1});
    tracker.PointerDown(0, {9, 9});  // a repeated press of a finger already down
    // Lets the press be reported first, so the cancel below shows up in the very next frame.
    Frame();
    tracker.CancelAll();
    auto canceled = Frame();
    ASSERT_EQ(canceled.size(), 1u);
    EXPECT_EQ(canceled[0].phase, TouchPhase::Canceled);
    // Still the place of the first press: the repeated one at (9, 9) neither moved the finger nor
    // added another.
    EXPECT_EQ(canceled[0].position, Vec2(1, 1));
    EXPECT_TRUE(Frame().empty());
}

}  // namespace
}  // namespace engine
