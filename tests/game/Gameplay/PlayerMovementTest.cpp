#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/EventRecorder.h"
#include "support/RunnerRig.h"

namespace {

using engine::TouchPhase;

// The player's runner, started by a first touch at (360, 300) that is then held still.
struct Steering : RunnerRig {
    Steering() {
        recorder.Watch(onMoveChanged, "moving");
        Touch(TouchPhase::Began, {360, 300});
        Frame();
    }
    void Hold(float x, int frames) {
        for (int i = 0; i < frames; ++i) {
            Touch(TouchPhase::Moved, {x, 300});
            Frame();
        }
    }
    float PieceX() const { return piece->transform().localPosition().x; }
    float CrowdX() const { return followers->transform().localPosition().x; }
    EventRecorder recorder;
};

TEST(PlayerMovement, StandsStillAndSilentUntilTheFirstTouchThenReportsMovingOnce) {
    RunnerRig rig;
    EventRecorder recorder;
    recorder.Watch(rig.onMoveChanged, "moving");
    rig.Frames(30);
    EXPECT_EQ(rig.root->transform().position(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(recorder.entries().empty());

    rig.Touch(TouchPhase::Began, {360, 300});
    rig.Frames(31);
    EXPECT_EQ(recorder.Sequence(true), std::vector<std::string>{"moving(true)"});
    // The run starts the frame after the touch: 30 frames at the player's speed.
    EXPECT_NEAR(rig.follow->CurrentDist(), 30 * WorldFixture::kFrameSeconds * 6.0f, 1e-3f);
    EXPECT_NEAR(rig.root->transform().position().z, rig.follow->CurrentDist(), 1e-3f);
}

TEST(PlayerMovement, SwitchedOffItNeitherRunsNorSteers) {
    Steering rig;
    rig.Hold(500, 10);
    rig.movement->allowMoving.SetValue(false);
    const float dist = rig.follow->CurrentDist();
    const float x = rig.PieceX();
    rig.Hold(600, 10);
    EXPECT_EQ(rig.follow->CurrentDist(), dist);
    EXPECT_EQ(rig.PieceX(), x);
    EXPECT_EQ(rig.recorder.Sequence(true),
              (std::vector<std::string>{"moving(true)", "moving(false)"}));
}

TEST(PlayerMovement, PieceApproachesItsTargetByTenthsAndStopsAtItsBounds) {
    struct Case {
        const char* name;
        float fingerX;  // held from the second frame on; the touch went down at 360
        float target;   // initial x (0) + drag / 140 px * horizontalSpeed, clamped to +-1.6
    };
    const Case cases[] = {
        {"140 px right", 500, 1.5f},
        {"70 px left", 290, -0.75f},
        {"past the right bound", 700, 1.6f},
        {"past the left bound", 0, -1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steering rig;
        for (int frame = 1; frame <= 60; ++frame) {
            rig.Hold(c.fingerX, 1);
            const float expected = c.target * (1.0f - std::pow(0.9f, static_cast<float>(frame)));
            ASSERT_NEAR(rig.PieceX(), expected, 1e-4f) << "frame " << frame;
            ASSERT_LE(std::fabs(rig.PieceX()), 1.6f);
        }
    }
}

TEST(PlayerMovement, LiftedFingerLeavesThePieceAndTheNextDragStartsFromThere) {
    Steering rig;
    rig.Hold(500, 20);
    const float lifted = rig.PieceX();
    rig.Frames(10);  // no finger
    EXPECT_EQ(rig.PieceX(), lifted);

    rig.Touch(TouchPhase::Began, {100, 300});
    rig.Frame();
    rig.Hold(30, 200);  // 70 px left of the new touch-down point
    EXPECT_NEAR(rig.PieceX(), lifted - 0.75f, 1e-3f);
}

TEST(PlayerMovement, CrowdParentStaysInsideTheLimitsOfItsCrowd) {
    struct Case {
        const char* name;
        std::vector<float> members;  // local x of the crowd's pieces
        float fingerX;
        float settlesAt;
    };
    const Case cases[] = {
        // No crowd counts as a unit box: limits +-1.5, less the margin.
        {"empty crowd, far right", {}, 700, 1.25f},
        {"empty crowd, inside", {}, 430, 0.75f},
        {"two wide, far left", {-1, 1}, 0, -0.75f},
        // Wider than the track: the limits cross, and the crowd is held midway between
        // them, its middle on the track's, wherever the finger goes.
        {"wider than the track, far right", {-2.5f, 2.5f}, 700, 0.0f},
        {"wider than the track, a little right", {-2.5f, 2.5f}, 380, 0.0f},
        {"wider than the track, left", {-2.5f, 2.5f}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steering rig;
        for (float x : c.members) {
            rig.world.CreateNode("member", rig.followers).transform().setLocalPosition({x, 0, 0});
        }
        rig.Hold(c.fingerX, 200);
        EXPECT_NEAR(rig.CrowdX(), c.settlesAt, 1e-3f);
    }
}

}  // namespace
