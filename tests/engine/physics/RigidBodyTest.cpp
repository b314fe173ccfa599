/*
 * Checks how a RigidBody moves its node, mostly against values worked out from the step length.
 * The tests apply forces, gravity, constraints or transform changes, step the world, then read
 * velocity and position back. The expected positions depend on the order within a step: velocity
 * changes first, and the position then advances with the new velocity. Exact comparisons are kept
 * for bodies that must stand still or stay where they were put.
 */
#include <cmath>

#include "engine/core/Quat.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

using engine::ForceMode;
using engine::RigidBodyConstraints;
using engine::Vec3;
using physics_test::kStep;
using physics_test::PhysicsTestWorld;

using RigidBodyTest = PhysicsTestWorld;

TEST_F(RigidBodyTest, EachForceModeGivesItsVelocityChangeAndTheBodyCoastsOnIt) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, for 10 units along x on a 2 kg body
        const char* note;
    };
    // With kStep at 0.02 the expected speeds are 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep, "acts over one step: F / m * dt"},
        {ForceMode::Acceleration, 10.0f * kStep, "mass plays no part: a * dt"},
        {ForceMode::Impulse, 10.0f / 2.0f, "at once: J / m"},
        {ForceMode::VelocityChange, 10.0f, "at once, whatever the mass"},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // Earlier balls coast on in the same world. The fastest of them starts at 15 and has
        // reached only 17 when the last case ends, while the last ball starts at 20, so none of
        // them meet.
        x += 5.0f;
        engine::Scenode& node = Node("ball", {x, 3, 0});
        Sphere(node, 0.5f);
        engine::RigidBody& body = Body(node, false, false);
        body.setMass(2.0f);
        body.AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-5f);
        // The push is spent: the body keeps its speed and covers speed * dt every step.
        Step(9);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-5f);
        // The first step counts too, since the new speed already moves the body in it: at speed 10
        // the ten steps cover 10 * 10 * 0.02 = 2.
        EXPECT_NEAR(node.transform().position().x, x + c.expectedSpeed * 10 * kStep, 1e-4f);
        EXPECT_FLOAT_EQ(node.transform().position().y, 3.0f);
    }
}

TEST_F(RigidBodyTest, GravityPullsAFreeBodyAlongTheIntegratedTrajectory) {
    engine::Scenode& falling = Node("falling", {0, 10, 0});
    Sphere(falling, 0.5f);
    engine::RigidBody& body = Body(falling);
    engine::Scenode& floating = Node("floating", {5, 10, 0});
    Sphere(floating, 0.5f);
    Body(floating, false, false);

    const int steps = 25;
    Step(steps);
    // Velocity first, then position, each step: y_n = y0 - g dt^2 n (n + 1) / 2.
    const float g = 9.81f;
    EXPECT_NEAR(body.velocity().y, -g * kStep * steps, 1e-4f);
    // 25 steps give a drop of 9.81 * 0.0004 * 325, about 1.275. The continuous formula gives
    // 1.226, far outside the tolerance, so the order of integration matters here.
    EXPECT_NEAR(falling.transform().position().y,
                10.0f - g * kStep * kStep * steps * (steps + 1) / 2, 1e-4f);
    EXPECT_EQ(floating.transform().position(), Vec3(5, 10, 0));
}

TEST_F(RigidBodyTest, FrozenAxesStayPutWhileABoxFallsOnATiltedFloor) {
    struct Case {
        RigidBodyConstraints constraints;
        bool xMoves, yMoves, turns;
        const char* note;
    };
    // With y frozen the box never reaches the slope, so x and the rotation stay still as well,
    // although they are free. The slope tilts about z, so freezing the rotation about z is enough
    // to keep the box from turning.
    const Case cases[] = {
        {RigidBodyConstraints::None, true, true, true, "lands, turns flat and slides down"},
        {RigidBodyConstraints::FreezeRotation, true, true, false, "slides without turning"},
        {RigidBodyConstraints::FreezePositionX, false, true, true, "no sliding along x"},
        {RigidBodyConstraints::FreezePositionY, false, false, false, "hangs in the air"},
        {RigidBodyConstraints::FreezePositionX | RigidBodyConstraints::FreezeRotationZ, false, true,
         false, "drops straight without turning"},
        {RigidBodyConstraints::FreezeAll, false, false, false, "nothing moves"},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        z += 10.0f;
        // A slope falling toward +x, under a box that meets it on one edge.
        engine::Scenode& slope = Node("slope", {0, 0, z});
        slope.transform().setRotation(engine::Quat::Euler(0, 0, -25));
        Box(slope, {10, 1, 4});
        // The box's underside starts at 1.5, and the slope below its left edge is at about 0.79,
        // so there is a short fall before they meet.
        const Vec3 start{0, 2, z};
        engine::Scenode& node = Node("box", start);
        Box(node, {1, 1, 1});
        engine::RigidBody& body = Body(node);
        body.setConstraints(c.constraints);
        Step(100);
        const Vec3 p = node.transform().position();
        const float turned =
            engine::Quat::Angle(engine::Quat::Identity(), node.transform().rotation());
        // Comparing two bools checks both directions: an axis marked as free has to move, and one
        // marked as fixed has to stay within 0.05.
        EXPECT_EQ(std::fabs(p.x - start.x) > 0.05f, c.xMoves) << p.x;
        EXPECT_EQ(std::fabs(p.y - start.y) > 0.05f, c.yMoves) << p.y;
        EXPECT_EQ(turned > 1.0f, c.turns) << turned;
        // Nothing in the scene leans along z, so no case may drift that way.
        EXPECT_NEAR(p.z, z, 0.05f);
    }
}

TEST_F(RigidBodyTest, KinematicBodyMovedByItsTransformPushesADynamicOne) {
    engine::Scenode& pusher = Node("pusher", {0, 0, 0});
    Box(pusher, {1, 1, 1});
    engine::RigidBody& kinematic = Body(pusher, true);
    engine::Scenode& ball = Node("ball", {2, 0, 0});
    Sphere(ball, 0.5f);
    engine::RigidBody& pushed = Body(ball, false, false);

    // The box advances 0.05 per step. Its front face at 0.5 meets the ball's near side at 1.5
    // after 20 steps, which leaves 40 steps of pushing.
    const float speed = 2.5f;
    for (int i = 1; i <= 60; ++i) {
        pusher.transform().setPosition({speed * kStep * i, 0, 0});
        Step();
    }
    // Bullet sees the move as the kinematic body's velocity, and the ball is driven ahead of
    // the box instead of being passed through.
    EXPECT_NEAR(kinematic.velocity().x, speed, 1e-3f);
    EXPECT_EQ(pusher.transform().position(), Vec3(speed * kStep * 60, 0, 0));
    EXPECT_GT(pushed.velocity().x, speed * 0.9f);
    // Touching centres are 1.0 apart, half the box plus the ball's radius. The limit of 0.95
    // allows a slight overlap but not passing through.
    EXPECT_GT(ball.transform().position().x, pusher.transform().position().x + 0.95f);

    // Standing still again, it has no velocity left to push with.
    Step();
    EXPECT_EQ(kinematic.velocity(), Vec3::Zero());
    const float ballSpeed = pushed.velocity().x;
    Step(10);
    // The ball has no gravity and nothing pushes it any more, so it must keep its speed.
    EXPECT_FLOAT_EQ(pushed.velocity().x, ballSpeed);
}

TEST_F(RigidBodyTest, KinematicBodyHoldsStillAgainstGravityUntilReleased) {
    engine::Scenode& node = Node("enemy", {0, 5, 0});
    Box(node, {1, 1, 1});
    engine::RigidBody& body = Body(node, true);
    Step(20);
    EXPECT_EQ(node.transform().position(), Vec3(0, 5, 0));
    body.AddForce({0, 1000, 0});  // a kinematic body takes no force
    Step(20);
    EXPECT_EQ(node.transform().position(), Vec3(0, 5, 0));

    body.setIsKinematic(false);
    Step(10);
    // Ten steps of gravity give -1.962. Neither the force nor the gravity of the 40 kinematic
    // steps may have been saved up for the release.
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep * 10, 1e-4f);
    EXPECT_LT(node.transform().position().y, 5.0f);

    body.setIsKinematic(true);
    // Read right after the switch: the body was falling at nearly 2 m/s, and that speed must not
    // carry it any further.
    const Vec3 held = node.transform().position();
    Step(10);
    EXPECT_EQ(node.transform().position(), held);
}

TEST_F(RigidBodyTest, MovingANodeOrItsAncestorTeleportsTheBodyAndKeepsItsVelocity) {
    engine::Scenode& parent = Node("crowd", {0, 0, 0});
    engine::Scenode& node = Node("member", {0, 10, 0}, &parent);
    Sphere(node, 0.5f);
    engine::RigidBody& body = Body(node, false, false);
    body.setVelocity({1, 0, 0});
    Step(5);
    // Five steps at 1 m/s cover 0.1.
    EXPECT_NEAR(node.transform().position().x, 5 * kStep, 1e-5f);

    node.transform().setPosition({-3, 10, 0});
    Step();
    // The step starts from the new place and still adds one step of coasting, giving -2.98.
    EXPECT_NEAR(node.transform().position().x, -3 + kStep, 1e-5f);

    // Only the parent moves, yet the child's body must follow by 7 along z while its own motion
    // along x goes on, to -2.96.
    parent.transform().setPosition({0, 0, 7});
    Step();
    EXPECT_NEAR(node.transform().position().x, -3 + 2 * kStep, 1e-5f);
    EXPECT_NEAR(node.transform().position().z, 7.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidBodyTest, FrozenBodyCarriedByItsParentFollowsExactly) {
    engine::Scenode& parent = Node("crowd", {0, 0, 0});
    engine::Scenode& node = Node("member", {1, 0.5f, 0}, &parent);
    Sphere(node, 0.5f);
    engine::RigidBody& body = Body(node);
    body.setConstraints(RigidBodyConstraints::FreezeAll);
    Floor();
    for (int i = 1; i <= 50; ++i) {
        // The parent ends at z = 5, still above the floor, which reaches to 10. The ball's
        // underside is level with the floor's top all the way, so the contact could disturb it if
        // the freeze did not hold.
        parent.transform().setPosition({0, 0, 0.1f * i});
        Step();
    }
    // The local position shows any lag or drift directly: it must remain what it was before the
    // ride.
    const Vec3 local = node.transform().localPosition();
    EXPECT_NEAR(local.x, 1.0f, 1e-5f);
    EXPECT_NEAR(local.y, 0.5f, 1e-5f);
    EXPECT_NEAR(local.z, 0.0f, 1e-5f);
    // Being carried along by the parent must not turn into a velocity of the body.
    EXPECT_EQ(body.velocity(), Vec3::Zero());
}

}  // namespace
