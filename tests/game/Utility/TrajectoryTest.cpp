/*
 * Checks a ballistic arc against the textbook formulas, along with the line that draws it and the
 * dots laid along it. One rig builds the scene for every test, and each test runs a frame before
 * it reads the line or the dots. The drawn line then serves as the reference: its last point gives
 * the range, and its point 5 gives the place where dot 5 must sit.
 */
#include "game/Utility/Trajectory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/WorldFixture.h"

namespace {

// Members are initialised in the order written, so holder has to come before the node parented to
// it, and the node before the components added to it. The world itself belongs to the base class
// and already exists by then.
struct TrajectoryRig : WorldFixture {
    engine::SharedVar<float> delta{"delta", 0.2f};
    engine::SharedVar<float> floor{"floor", 0.3f};
    engine::SharedVar<float> radius{"radius", 0.25f};
    engine::Scenode& holder = world.CreateNode("holder");
    engine::Scenode& node = world.CreateNode("trajectory", &holder);
    engine::LineRenderer& line = node.AddComponent<engine::LineRenderer>();
    Trajectory& trajectory = node.AddComponent<Trajectory>();

    TrajectoryRig() {
        line.useWorldSpace = false;
        trajectory.isTrajectoryVisible = true;
        trajectory.SetDotSettings(&delta, &floor, &radius);
        trajectory.dotPrefab.name = "dot";
        // DotAlpha reads the alpha from a MeshRenderer's material, so a built dot must carry both.
        trajectory.dotPrefab.build = [](engine::Scenode& dot) {
            dot.AddComponent<engine::MeshRenderer>().setSharedMaterial(
                engine::Material::Create("Unlit/Color"));
        };
    }
    float DotAlpha(std::size_t i) {
        return trajectory.dotsGO[i]->GetComponent<engine::MeshRenderer>()->material()->color().a;
    }
};

TEST(Trajectory, DefaultArcRisesToItsTopHalfwayAndLandsAtTheRange) {
    TrajectoryRig rig;
    rig.Frame();
    ASSERT_EQ(rig.line.positionCount(), 11);
    // Speed 10 at 30 degrees under 9.81 gives a range of 100 * sin(60°) / 9.81 = 8.83 and a top of
    // 5² / (2 * 9.81) = 1.27. Eleven points make ten steps, so index 5 is the halfway point.
    const float range = rig.line.GetPosition(10).z;
    EXPECT_NEAR(range, 8.83f, 0.01f);
    EXPECT_NEAR(rig.line.GetPosition(5).z, 4.41f, 0.01f);
    EXPECT_NEAR(rig.line.GetPosition(5).y, 1.27f, 0.01f);
    EXPECT_NEAR(rig.line.GetPosition(10).y, 0.0f, 1e-4f);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(rig.line.GetPosition(i).x, 0.0f);
    }
    EXPECT_NEAR(Trajectory::TrajectoryDistance(10.0f, 0.5235988f, 9.81f, 0.0f), range, 1e-3f);
    // Launched from 2 units up it flies further.
    EXPECT_GT(Trajectory::TrajectoryDistance(10.0f, 0.5235988f, 9.81f, 2.0f), range + 1.0f);
}

TEST(Trajectory, DotsFadeOneStepEachDownToTheFloorAndSitOnTheArc) {
    TrajectoryRig rig;
    rig.Frame();
    ASSERT_EQ(rig.trajectory.dotsGO.size(), 11u);
    // Alpha starts at 1 and loses delta (0.2) per dot: dot 3 has 0.4, dot 4 would have 0.2 and is
    // held at the floor of 0.3.
    const float expected[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.3f, 0.3f, 0.3f};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(rig.DotAlpha(i), expected[i], 1e-5f) << i;
    }
    engine::Scenode& dot = *rig.trajectory.dotsGO[5];
    EXPECT_EQ(dot.parent(), &rig.holder);
    EXPECT_EQ(dot.transform().localPosition(), rig.line.GetPosition(5));
    EXPECT_EQ(dot.transform().localScale(), engine::Vec3::One() * 0.25f);

    rig.Frame();  // the dots are reused, not made again
    EXPECT_EQ(rig.trajectory.dotsGO.size(), 11u);
}

TEST(Trajectory, HidingTheLineHidesTheDotsButClearingVisibilityFreezesThem) {
    TrajectoryRig rig;
    rig.Frame();
    rig.trajectory.HideTrajectory();
    rig.Frame();
    for (const auto& dot : rig.trajectory.dotsGO) {
        EXPECT_FALSE(dot->activeSelf());
    }
    rig.trajectory.ShowTrajectory();
    rig.Frame();
    EXPECT_TRUE(rig.trajectory.dotsGO[3]->activeSelf());

    rig.trajectory.isTrajectoryVisible = false;
    rig.trajectory.ShowTrajectory();  // not visible: the line goes off
    EXPECT_FALSE(rig.line.enabled());
    rig.Frame();
    EXPECT_TRUE(rig.trajectory.dotsGO[3]->activeSelf());  // left where they were
}

TEST(Trajectory, LaunchVelocityHasTheSpeedAlongTheElevation) {
    TrajectoryRig rig;
    rig.Frame();
    // The angle is changed with no frame in between, so the velocity has to follow the field at
    // once. At 30 degrees it is (0, 5, 8.66).
    for (float angle : {15.0f, 30.0f, 60.0f}) {
        rig.trajectory.angle = angle;
        const engine::Vec3 v = rig.trajectory.GetLaunchVelocity();
        const float theta = angle * 0.017453292f;
        EXPECT_NEAR(v.x, 0.0f, 1e-5f);
        EXPECT_NEAR(v.y, 10.0f * std::sin(theta), 1e-4f) << angle;
        EXPECT_NEAR(v.z, 10.0f * std::cos(theta), 1e-4f) << angle;
    }
}

}  // namespace
