/*
 * Feeds scripted touches to the touch components inside an engine World and checks what they leave
 * behind. RunFrame puts one frame's screen width and finger into the world's input, then advances
 * the world, so a drag is a sequence of such calls. MoveFinger is judged by its drag values and
 * the starts it announces, SwipeDetector by the directions sent on its channel and by its stored
 * points. TouchCreator needs no world and is called directly. Worlds and channels are local to a
 * case, so no drag carries over into the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/shared/EventChannel.h"
#include "game/Gameplay/MoveFinger.h"
#include "game/Gameplay/SwipeDetector.h"
#include "game/Gameplay/TouchCreator.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// Sets only phase and position. The other fields stay as Touch's own construction leaves them, so
// the drag and swipe tests must not depend on them.
engine::Touch MakeTouch(TouchPhase phase, Vec2 position) {
    engine::Touch touch;
    touch.phase = phase;
    touch.position = position;
    return touch;
}

// One frame of input: the screen width and the first finger, if any.
struct InputFrame {
    int screenWidth = 720;
    std::optional<engine::Touch> touch;
};

InputFrame Down(Vec2 p, int width = 720) {
    return {width, MakeTouch(TouchPhase::Began, p)};
}
InputFrame Drag(Vec2 p, int width = 720) {
    return {width, MakeTouch(TouchPhase::Moved, p)};
}
InputFrame Lift(Vec2 p, int width = 720) {
    return {width, MakeTouch(TouchPhase::Ended, p)};
}
// Still carries a width, because the screen can change while no finger is down.
InputFrame NoTouch(int width = 720) {
    return {width, std::nullopt};
}

// The input has to be complete before Frame runs, since the components read it there. Clearing
// first matters for a frame without a touch: otherwise the finger of the previous frame would
// still be down. The height stays 1280 even when a case changes the width.
void RunFrame(engine::World& world, const InputFrame& frame) {
    world.input().SetScreenSize(frame.screenWidth, 1280);
    world.input().ClearTouches();
    if (frame.touch) {
        world.input().SetTouches({*frame.touch});
    }
    world.Frame(1.0f / 60);
}

// On a 720 px wide screen 140 px of drag give 1.0, on both axes: 140 px left and 70 px up read
// -1.0 and 0.5. The pixels for one unit grow with the width, so at 1440 the same 140 px give 0.5.
TEST(MoveFinger, DragValuesFollowTheFirstFingerAcrossFrames) {
    struct Case {
        const char* name;
        std::vector<InputFrame> frames;
        float posX;
        float posY;
        int startMoves;
    };
    // In the held-finger cases the start point must be rescaled along with the screen. A start at
    // (360, 50) on 720 px becomes (180, 25) on 360 px, where 70 px make one unit: a finger at 250
    // is 70 px away and keeps 1.0, and one at 285 is 105 px away and gives 1.5.
    const Case cases[] = {
        // name                     frames                                      posX   posY  starts
        {"140 px right on 720 px", {Down({100, 50}), Drag({240, 50})}, 1.0f, 0.0f, 1},
        {"140 px right on 1440 px", {Down({100, 50}, 1440), Drag({240, 50}, 1440)}, 0.5f, 0.0f, 1},
        {"left and up", {Down({300, 50}), Drag({160, 120})}, -1.0f, 0.5f, 1},
        {"frame without touch clears both", {Down({0, 0}), Drag({140, 70}), NoTouch()}, 0, 0, 1},
        // A touch going down measures a zero drag, which keeps the last value.
        {"touch down keeps the last value",
         {Down({0, 0}), Drag({140, 0}), Down({500, 0})},
         1,
         0,
         2},
        {"back inside the dead zone keeps the value",
         {Down({100, 100}), Drag({240, 240}), Drag({100.0005f, 100.0005f})},
         1.0f,
         1.0f,
         1},
        {"lift position still counts", {Down({0, 0}), Drag({20, 0}), Lift({70, 0})}, 0.5f, 0, 1},
        // The width read before the first frame is replaced as soon as it changes, finger
        // down or not.
        {"rotation while no finger is down",
         {NoTouch(720), NoTouch(1440), Down({0, 0}, 1440), Drag({140, 0}, 1440)},
         0.5f,
         0,
         1},
        {"rotation mid drag measures at the new width at once",
         {Down({0, 0}), Drag({140, 0}, 1440)},
         0.5f,
         0,
         1},
        // A browser drawing half the pixels under a held finger: the finger has not moved on
        // the glass, only the pixels it is reported in.
        {"a held finger as the drawing halves keeps its drag",
         {Down({360, 50}), Drag({500, 50}), Drag({250, 25}, 360)},
         1.0f,
         0,
         1},
        {"and goes on at the new width",
         {Down({360, 50}), Drag({500, 50}), Drag({250, 25}, 360), Drag({285, 25}, 360)},
         1.5f,
         0,
         1},
        {"and back at the full width",
         {Down({360, 50}), Drag({500, 50}), Drag({250, 25}, 360), Drag({500, 50}, 720)},
         1.0f,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::EventChannel<> onStartMove;
        int startMoves = 0;
        onStartMove.Register([&] { ++startMoves; });
        auto& finger = world.CreateNode("input").AddComponent<MoveFinger>();
        finger.onStartMove = &onStartMove;
        for (const InputFrame& frame : c.frames) {
            RunFrame(world, frame);
        }
        EXPECT_FLOAT_EQ(finger.posX, c.posX);
        EXPECT_FLOAT_EQ(finger.posY, c.posY);
        EXPECT_EQ(startMoves, c.startMoves);
    }
}

// The listener reads fingerInitialPos while the event is being raised, so it sees the previous
// start: (0, 0) for the first touch and (10, 10) for the second. Storing the new point before
// raising the event would break listeners that compare with the old one.
TEST(MoveFinger, StartOfADragIsAnnouncedBeforeItsStartPointIsTaken) {
    engine::World world;
    engine::EventChannel<> onStartMove;
    auto& finger = world.CreateNode("input").AddComponent<MoveFinger>();
    finger.onStartMove = &onStartMove;
    std::vector<Vec2> startSeenByListener;
    onStartMove.Register([&] { startSeenByListener.push_back(finger.fingerInitialPos); });
    RunFrame(world, Down({10, 10}));
    RunFrame(world, Down({90, 90}));
    EXPECT_EQ(startSeenByListener, (std::vector<Vec2>{{0, 0}, {10, 10}}));
    EXPECT_EQ(finger.fingerInitialPos, (Vec2{90, 90}));
}

TEST(SwipeDetector, DragsBecomeSwipesAlongTheirDominantAxis) {
    struct Case {
        const char* name;
        bool afterRelease;
        std::vector<engine::Touch> touches;  // one per frame
        std::vector<Vec2> swipes;
    };
    auto down = [](Vec2 p) { return MakeTouch(TouchPhase::Began, p); };
    auto move = [](Vec2 p) { return MakeTouch(TouchPhase::Moved, p); };
    auto up = [](Vec2 p) { return MakeTouch(TouchPhase::Ended, p); };
    // A swipe needs more than 20 px on the longer axis, and a swipe restarts the measurement where
    // it fired, so 75 px in steps of 25 give three. With afterRelease set only the lift is judged,
    // against the touch-down point: a drag out to 80 that lifts at 15 gives nothing.
    const Case cases[] = {
        // name                    release  touches                                swipes
        {"exactly the threshold", false, {down({0, 0}), move({20, 0})}, {}},
        {"just past the threshold", false, {down({0, 0}), move({20.5f, 0})}, {{1, 0}}},
        {"left", false, {down({100, 0}), move({70, 5})}, {{-1, 0}}},
        {"up", false, {down({0, 0}), move({5, 30})}, {{0, 1}}},
        {"down on release", false, {down({0, 100}), up({0, 60})}, {{0, -1}}},
        // Equal travel is no swipe and keeps the start point: the next 45 px are measured
        // from the touch-down point, not from (30, 30).
        {"diagonal", false, {down({0, 0}), move({30, 30}), move({45, 30})}, {{1, 0}}},
        {"long drag, one swipe per stretch",
         false,
         {down({0, 0}), move({25, 0}), move({50, 0}), move({75, 0})},
         {{1, 0}, {1, 0}, {1, 0}}},
        {"after release: one swipe from the touch-down point",
         true,
         {down({0, 0}), move({25, 0}), move({50, 0}), up({60, 0})},
         {{1, 0}}},
        {"after release: lifting inside the threshold",
         true,
         {down({0, 0}), move({80, 0}), up({15, 0})},
         {}},
        {"cancelled and stationary touches pass",
         false,
         {down({0, 0}), MakeTouch(TouchPhase::Stationary, {50, 0}),
          MakeTouch(TouchPhase::Canceled, {60, 0})},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::EventChannel<Vec2> onSwipe;
        std::vector<Vec2> swipes;
        onSwipe.Register([&](Vec2 d) { swipes.push_back(d); });
        auto& detector = world.CreateNode("input").AddComponent<SwipeDetector>();
        detector.detectSwipeAfterRelease = c.afterRelease;
        detector.onSwipe = &onSwipe;
        for (const engine::Touch& touch : c.touches) {
            RunFrame(world, {720, touch});
        }
        EXPECT_EQ(swipes, c.swipes);
    }
}

// fingerUpPos holds the point a swipe is measured from and fingerDownPos the latest position. The
// move to 30 passes the threshold and shifts the start there, although onSwipe is not set. The
// move to 40 is only 10 px further, so just fingerDownPos follows.
TEST(SwipeDetector, WithoutAChannelSwipesStillMoveTheStartPoint) {
    engine::World world;
    auto& detector = world.CreateNode("input").AddComponent<SwipeDetector>();
    RunFrame(world, {720, MakeTouch(TouchPhase::Began, {0, 0})});
    RunFrame(world, {720, MakeTouch(TouchPhase::Moved, {30, 0})});
    EXPECT_EQ(detector.fingerUpPos, (Vec2{30, 0}));
    RunFrame(world, {720, MakeTouch(TouchPhase::Moved, {40, 0})});
    EXPECT_EQ(detector.fingerUpPos, (Vec2{30, 0}));
    EXPECT_EQ(detector.fingerDownPos, (Vec2{40, 0}));
}

// The values differ from field to field, so a setter writing into the wrong field shows up. The
// position set after Create reaches the creator only: the touch keeps (4, 5) while the creator
// reports (9, 9).
TEST(TouchCreator, EachPropertyWritesItsOwnFieldAndCreateCopies) {
    TouchCreator creator;
    EXPECT_EQ(creator.phase(), TouchPhase::Began);
    EXPECT_EQ(creator.position(), (Vec2{}));
    creator.setDeltaTime(0.5f);
    creator.setTapCount(2);
    creator.setPhase(TouchPhase::Moved);
    creator.setDeltaPosition({1, 2});
    creator.setFingerId(3);
    creator.setPosition({4, 5});
    creator.setRawPosition({6, 7});
    const engine::Touch touch = creator.Create();
    creator.setPosition({9, 9});
    EXPECT_EQ(touch.deltaTime, 0.5f);
    EXPECT_EQ(touch.tapCount, 2);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.deltaPosition, (Vec2{1, 2}));
    EXPECT_EQ(touch.fingerId, 3);
    EXPECT_EQ(touch.position, (Vec2{4, 5}));
    EXPECT_EQ(touch.rawPosition, (Vec2{6, 7}));
    EXPECT_EQ(creator.position(), (Vec2{9, 9}));
}

}  // namespace
