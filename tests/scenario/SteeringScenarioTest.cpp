/*
 * Drives the player's runner with a simulated finger and checks where the piece and the crowd end
 * up sideways. Building a Steering rig starts the run with a touch and one frame; the tests then
 * drag through HoldFor or HoldAt and read PieceX and CrowdX. Durations are counted on the world's
 * clock, not in frames, so that runs at different frame rates can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/RunnerRig.h"

namespace {

using engine::TouchPhase;

constexpr float kFingerY = 300.0f;
constexpr float kTouchDownX = 360.0f;

// The player's runner at a chosen frame rate, its run started by a touch at (360, 300).
struct Steering : RunnerRig {
    explicit Steering(float seconds = WorldFixture::kFrameSeconds) {
        // Set before the first Frame, so that even the frame of the opening touch has the chosen
        // length.
        frameSeconds = seconds;
        Touch(TouchPhase::Began, {kTouchDownX, kFingerY});
        Frame();
    }
    void HoldAt(float x) {
        Touch(TouchPhase::Moved, {x, kFingerY});
        Frame();
    }
    // Holds the finger at `x` for at least `gameSeconds` of game time.
    void HoldFor(float x, float gameSeconds) {
        // The small allowance absorbs rounding in the summed clock, which could otherwise fall
        // just short of the target and cost one frame more.
        const float until = world.time().time() + gameSeconds - 1e-5f;
        while (world.time().time() < until) {
            HoldAt(x);
        }
    }
    float PieceX() const { return piece->transform().localPosition().x; }
    float CrowdX() const { return followers->transform().localPosition().x; }
    void AddMember(float x) {
        world.CreateNode("member", followers).transform().setLocalPosition({x, 0, 0});
    }
};

TEST(SteeringScenario, AHeldDragReachesTheSameOffsetAtAnyFrameRate) {
    const float dragX = kTouchDownX + 100.0f;
    Steering reference;
    reference.HoldFor(dragX, 0.5f);
    // The tolerances below are shares of the reference, so a reference that hardly moved would
    // prove nothing.
    ASSERT_GT(reference.PieceX(), 0.5f);
    for (float fps : {25.0f, 30.0f, 60.0f, 120.0f, 160.0f}) {
        SCOPED_TRACE(fps);
        Steering rig(1.0f / fps);
        rig.HoldFor(dragX, 0.5f);
        EXPECT_NEAR(rig.PieceX(), reference.PieceX(), 0.02f * reference.PieceX());
        EXPECT_NEAR(rig.CrowdX(), reference.CrowdX(), 0.02f * reference.CrowdX());
    }
}

TEST(SteeringScenario, ReversingAnOverDragMovesThePieceAtOnce) {
    struct Case {
        const char* name;
        float side;  // +1: over-dragged to the right
    };
    const Case cases[] = {{"right", 1.0f}, {"left", -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steering rig;
        const float bound = c.side > 0 ? rig.movement->minMaxPosX.y : rig.movement->minMaxPosX.x;
        // 400 px is over four units of drag, far past the bound of 1.6.
        const float overDragged = kTouchDownX + c.side * 400.0f;
        rig.HoldFor(overDragged, 2.0f);
        ASSERT_NEAR(rig.PieceX(), bound, 1e-3f);

        // 100 px back: still 300 px out, which once kept the piece pinned at the bound.
        const float back = overDragged - c.side * 100.0f;
        rig.HoldAt(back);
        EXPECT_GT(std::fabs(bound - rig.PieceX()), 0.05f) << "the first frame already moves it";
        rig.HoldFor(back, 2.0f);
        // The way back is counted from the bound, not from where the finger stood: the 400 px drag
        // leaves no surplus to unwind, and 100 px back moves the piece by the full worth of 100
        // px.
        const float oneHundredPixels = 100.0f / 140.0f * rig.horizontalSpeed.Value();
        EXPECT_NEAR(rig.PieceX(), bound - c.side * oneHundredPixels, 1e-3f);
    }
}

TEST(SteeringScenario, ACrowdWiderThanTheRoadStaysOnItsMiddle) {
    struct Case {
        const char* name;
        float fingerX;
    };
    const Case cases[] = {
        {"dragged far right", 700.0f},
        {"dragged a little right", 380.0f},
        {"dragged far left", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steering rig;
        // Five wide, where the band the crowd must keep to is four.
        for (float x : {-2.5f, -1.25f, 0.0f, 1.25f, 2.5f}) {
            rig.AddMember(x);
        }
        rig.HoldFor(c.fingerX, 3.0f);
        // With a band from -2 to 2, the member at -2.5 needs an offset of at least 0.5 and the one
        // at 2.5 an offset of at most -0.5. No offset meets both, and halfway between them is 0.
        ASSERT_GT(rig.followManager->limit.x, rig.followManager->limit.y) << "the limits cross";
        EXPECT_NEAR(rig.CrowdX(), 0.0f, 1e-3f);
        const engine::Bounds box = rig.followManager->GetCenterPoint();
        EXPECT_NEAR(box.center.x, 0.0f, 1e-3f) << "the crowd's middle on the road's";
    }
}

TEST(SteeringScenario, NothingIsSteeredWhileTimeStandsStill) {
    Steering rig;
    rig.HoldFor(kTouchDownX + 60.0f, 0.3f);
    const engine::Vec3 piece = rig.piece->transform().localPosition();
    const engine::Vec3 crowd = rig.followers->transform().localPosition();
    const engine::Vec3 root = rig.root->transform().position();
    rig.world.time().setTimeScale(0.0f);
    for (float x : {500.0f, 650.0f, 100.0f, 0.0f}) {
        for (int frame = 0; frame < 20; ++frame) {
            // Counted in frames through HoldAt, because HoldFor waits for the clock to advance and
            // would never return at time scale 0.
            rig.HoldAt(x);
        }
    }
    EXPECT_EQ(rig.piece->transform().localPosition(), piece);
    EXPECT_EQ(rig.followers->transform().localPosition(), crowd);
    EXPECT_EQ(rig.root->transform().position(), root);
}

}  // namespace
