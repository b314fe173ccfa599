/*
 * Checks which pairs of colliders report a begin message, how often, and what each side is told.
 * The tests build nodes from colliders, bodies and recorders, move them or let them fall, step the
 * world and compare what was recorded. Recorder lists only grow, so expected numbers are running
 * totals since the recorder was added, not counts per step. Tests that run several cases in one
 * world put each case 10 units further along z, so that nodes of different cases don't meet.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Quat.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

using engine::Vec3;
using physics_test::ContactRecorder;
using physics_test::kStep;
using physics_test::PhysicsTestWorld;

using ContactTest = PhysicsTestWorld;

// Static means a collider with no RigidBody at all; the other two differ in the body's kinematic
// flag.
enum class Kind { Static, Kinematic, Dynamic };

TEST_F(ContactTest, TriggerBeginsOnceWhileThePairStaysAndAgainAfterItSeparates) {
    struct Visit {
        float x;  // where the sensor is moved before the step
        // Total begins heard so far, so a value that stays the same from one visit to the next
        // means the step added none.
        int begins;
        const char* note;
    };
    const Visit path[] = {
        {-3.0f, 0, "apart"},       {0.0f, 1, "enters"},       {0.0f, 1, "stays"},
        {0.3f, 1, "moves inside"}, {0.0f, 1, "still inside"}, {3.0f, 1, "leaves"},
        {3.0f, 1, "apart"},        {0.0f, 2, "enters again"}, {0.1f, 2, "stays"},
    };
    struct Case {
        Kind enemy;
        const char* note;
    };
    const Case cases[] = {
        {Kind::Static, "a collider without a body"},
        {Kind::Kinematic, "a kinematic body, like a waiting enemy"},
        {Kind::Dynamic, "a dynamic body, which the trigger must not push"},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        z += 10.0f;
        engine::Scenode& enemy = Node("enemy", {0, 0, z});
        engine::BoxCollider& enemyBox = Box(enemy, {1, 1, 1});
        if (c.enemy != Kind::Static) {
            // Gravity is off, so a dynamic enemy that leaves its place can only have been pushed.
            Body(enemy, c.enemy == Kind::Kinematic, false);
        }
        ContactRecorder& enemyLog = Recorder(enemy);
        engine::Scenode& sensor = Node("sensor", {-3, 0, z});
        // A kinematic sensor stays where the path puts it, so the begins depend on the visits
        // alone.
        Body(sensor, true);
        engine::SphereCollider& sensorBall = Sphere(sensor, 0.5f, true);
        ContactRecorder& sensorLog = Recorder(sensor);

        for (const Visit& visit : path) {
            SCOPED_TRACE(visit.note);
            sensor.transform().setPosition({visit.x, 0, z});
            Step();
            // ASSERT ends the test on a mismatch, which keeps back() below from being called on an
            // empty list.
            ASSERT_EQ(static_cast<int>(sensorLog.triggers.size()), visit.begins);
            ASSERT_EQ(static_cast<int>(enemyLog.triggers.size()), visit.begins);
            if (visit.begins > 0) {
                EXPECT_EQ(sensorLog.triggers.back(), &enemyBox);
                EXPECT_EQ(enemyLog.triggers.back(), &sensorBall);
            }
        }
        EXPECT_TRUE(sensorLog.collisions.empty());
        EXPECT_TRUE(enemyLog.collisions.empty());
        // Exact equality, since even a slight shove from the trigger counts as a failure.
        EXPECT_EQ(enemy.transform().position(), Vec3(0, 0, z));
    }
}

TEST_F(ContactTest, PairsReportTriggersWhenATriggerCanMoveAndCollisionsWhenABodyIsPushed) {
    enum class Report { None, Trigger, Collision };
    struct Side {
        Kind kind;
        bool trigger;
    };
    struct Case {
        Side a, b;
        Report report;
        const char* note;
    };
    // A pair needs at least one body before anything is reported. With a trigger on either side it
    // then reports a trigger; with none it reports a collision, but only if one side is dynamic.
    const Case cases[] = {
        {{Kind::Static, false}, {Kind::Static, true}, Report::None, "nothing can move"},
        {{Kind::Static, true}, {Kind::Static, true}, Report::None, "nothing can move"},
        {{Kind::Kinematic, false}, {Kind::Static, false}, Report::None, "no one to push"},
        {{Kind::Kinematic, false}, {Kind::Kinematic, false}, Report::None, "no one to push"},
        {{Kind::Kinematic, true}, {Kind::Static, false}, Report::Trigger, "moving trigger"},
        {{Kind::Kinematic, false}, {Kind::Static, true}, Report::Trigger, "into a trigger"},
        {{Kind::Kinematic, true}, {Kind::Kinematic, true}, Report::Trigger, "two triggers"},
        {{Kind::Dynamic, false}, {Kind::Static, true}, Report::Trigger, "body in a trigger"},
        {{Kind::Dynamic, false}, {Kind::Static, false}, Report::Collision, "body on a wall"},
        {{Kind::Dynamic, false}, {Kind::Kinematic, false}, Report::Collision, "body pushed"},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        z += 10.0f;
        ContactRecorder* logs[2];
        const Side sides[2] = {c.a, c.b};
        for (int i = 0; i < 2; ++i) {
            // Two boxes of side 1 placed 0.4 apart overlap by 0.6, so each pair is in contact from
            // the first step.
            engine::Scenode& node = Node(i == 0 ? "a" : "b", {0.4f * i, 0, z});
            if (sides[i].kind != Kind::Static) {
                Body(node, sides[i].kind == Kind::Kinematic, false);
            }
            Box(node, {1, 1, 1}, sides[i].trigger);
            logs[i] = &Recorder(node);
        }
        // More than one step, so that a begin wrongly repeated while the pair stays in contact
        // would show up as a second entry.
        Step(3);
        for (ContactRecorder* log : logs) {
            // Both lists are checked on both sides: a trigger pair must leave one trigger and no
            // collision in each log.
            EXPECT_EQ(log->triggers.size(), c.report == Report::Trigger ? 1u : 0u);
            EXPECT_EQ(log->collisions.size(), c.report == Report::Collision ? 1u : 0u);
        }
    }
}

TEST_F(ContactTest, RestingKinematicTriggerNoticesWhatArrivesOrIsMovedIntoIt) {
    engine::Scenode& sensor = Node("sensor", {0, 0, 0});
    Body(sensor, true);
    Sphere(sensor, 0.5f, true);
    ContactRecorder& log = Recorder(sensor);
    // Lets the sensor rest first, so that the contact below has to be noticed by a body that has
    // not moved for a while.
    Step(10);
    // This box spans x from 0 to 1, so its face runs through the sensor's centre. It has no body
    // and appears in place, already overlapping.
    Box(Node("dropped", {0.5f, 0, 0}), {1, 1, 1});
    Step();
    EXPECT_EQ(log.triggers.size(), 1u);

    // The wall spans x from 4.5 to 5.5 while the sensor reaches only to 0.5, so the next ten steps
    // must add nothing.
    engine::Scenode& wall = Node("wall", {5, 0, 0});
    Box(wall, {1, 1, 1});
    Step(10);
    EXPECT_EQ(log.triggers.size(), 1u);
    // The wall has no body either: only its transform moves, to a span from -1 to 0. The total
    // becomes 2 because the dropped box is still in contact and does not begin again.
    wall.transform().setPosition({-0.5f, 0, 0});
    Step();
    EXPECT_EQ(log.triggers.size(), 2u);
}

TEST_F(ContactTest, TriggerBeginsWhenTheShapesTouchNotWhenTheirBoundsOverlap) {
    // A box turned 45 degrees has bounds reaching 0.71 from its centre along x and z, while its
    // face toward (1, 0, 1) is only 0.5 away: a ball coming along that diagonal overlaps the
    // bounds from a distance of 1.71 but touches the face at 1.0.
    engine::Scenode& block = Node("block", {0, 0, 0});
    block.transform().setRotation(engine::Quat::Euler(0, 45, 0));
    Box(block, {1, 1, 1});
    engine::Scenode& sensor = Node("sensor", {5, 0, 5});
    Body(sensor, true);
    Sphere(sensor, 0.5f, true);
    ContactRecorder& log = Recorder(sensor);

    const float stride = 0.01f;
    // Negative means no begin yet. It keeps the loop going, and it also fails the lower bound at
    // the end if the trigger never begins.
    float beganAt = -1.0f;
    for (float distance = 2.0f; distance > 0.5f && beganAt < 0.0f; distance -= stride) {
        // Splits the distance evenly over x and z, so a distance of 1.0 puts the sensor at about
        // 0.707 on each axis.
        const float along = distance / std::sqrt(2.0f);
        sensor.transform().setPosition({along, 0, along});
        Step();
        if (!log.triggers.empty()) {
            beganAt = distance;
        }
    }
    EXPECT_LE(beganAt, 1.0f + 1e-3f);
    // The ball advances 0.01 at a time, so the first step that finds it touching may come up to
    // one stride late, between 1.0 and 0.99. Beginning at the bounds would give about 1.71 and
    // fail the upper limit.
    EXPECT_GT(beganAt, 1.0f - stride - 1e-3f);
}

TEST_F(ContactTest, ContactWaveringAroundTouchingBeginsOnce) {
    // The sensor's surface meets the block's face when the sensor is at x = -1.
    engine::Scenode& block = Node("block", {0, 0, 0});
    Box(block, {1, 1, 1});
    engine::Scenode& sensor = Node("sensor", {-3, 0, 0});
    Body(sensor, true);
    Sphere(sensor, 0.5f, true);
    ContactRecorder& log = Recorder(sensor);
    struct Visit {
        float x;
        int begins;
        const char* note;
    };
    // At x = -1.002 there is a gap of 0.002, at -0.998 an overlap of 0.002. The small gap must not
    // start a contact, yet once touched it must not end one in a way that lets a second begin
    // follow. Only going as far as -3 makes the next touch a new contact.
    const Visit path[] = {
        {-3.0f, 0, "apart"},        {-1.002f, 0, "close, not touching"}, {-0.998f, 1, "touches"},
        {-1.002f, 1, "a hair off"}, {-0.998f, 1, "touches again"},       {-1.002f, 1, "a hair off"},
        {-3.0f, 1, "gone"},         {-0.998f, 2, "a new contact"},
    };
    for (const Visit& visit : path) {
        SCOPED_TRACE(visit.note);
        sensor.transform().setPosition({visit.x, 0, 0});
        Step();
        EXPECT_EQ(static_cast<int>(log.triggers.size()), visit.begins);
    }
}

TEST_F(ContactTest, DisabledColliderReportsNothingUntilEnabledAgain) {
    struct Case {
        bool disableSensor;
        const char* note;
    };
    const Case cases[] = {{true, "the trigger is off"}, {false, "the collider it meets is off"}};
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        z += 10.0f;
        engine::Scenode& wall = Node("wall", {0, 0, z});
        engine::BoxCollider& wallBox = Box(wall, {1, 1, 1});
        ContactRecorder& wallLog = Recorder(wall);
        // The sensor sits at the wall's own centre, so the disabled collider is the only reason
        // for silence.
        engine::Scenode& sensor = Node("sensor", {0, 0, z});
        Body(sensor, true);
        engine::SphereCollider& sensorBall = Sphere(sensor, 0.5f, true);
        ContactRecorder& sensorLog = Recorder(sensor);
        // The casts give both branches of the conditional the same type; a sphere and a box
        // reference have no common type of their own.
        engine::Collider& off = c.disableSensor ? static_cast<engine::Collider&>(sensorBall)
                                                : static_cast<engine::Collider&>(wallBox);
        off.setEnabled(false);
        Step(5);
        EXPECT_TRUE(wallLog.triggers.empty());
        EXPECT_TRUE(sensorLog.triggers.empty());

        off.setEnabled(true);
        // Neither node has moved, so enabling alone must start the contact, and five steps must
        // still give one begin.
        Step(5);
        EXPECT_EQ(wallLog.triggers.size(), 1u);
        EXPECT_EQ(sensorLog.triggers.size(), 1u);
    }
}

TEST_F(ContactTest, BallFallsThroughADisabledFloor) {
    engine::BoxCollider& floor = Floor();
    floor.setEnabled(false);
    engine::Scenode& ball = Node("ball", {0, 1, 0});
    Sphere(ball, 0.5f);
    Body(ball);
    Step(50);
    // One second of free fall takes the ball from 1 to about -4, while a ball held by the floor
    // would rest at 0.5.
    EXPECT_LT(ball.transform().position().y, -2.0f);
}

TEST_F(ContactTest, CollisionBeginReachesBothSidesOnceWithTheContactSeenFromEach) {
    engine::BoxCollider& floor = Floor();
    ContactRecorder& floorLog = Recorder(floor.node());
    engine::Scenode& ball = Node("ball", {0, 1, 0});
    engine::SphereCollider& ballShape = Sphere(ball, 0.5f);
    engine::RigidBody& ballBody = Body(ball);
    ContactRecorder& ballLog = Recorder(ball);

    Step(150);  // lands after about 0.3 s, then rests
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    // The asserts guard the element access below, and a size of 1 after a long rest shows that
    // resting adds no further begins.
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    EXPECT_TRUE(ballLog.triggers.empty());

    const engine::Collision& onBall = ballLog.collisions[0];
    EXPECT_EQ(onBall.collider, &floor);
    // The floor has a collider but no body, so the ball is told of a collider and a null body.
    EXPECT_EQ(onBall.rigidBody, nullptr);
    // The normal points from the other collider toward the receiver: up for the ball, down for the
    // floor.
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onBall.point.y, 0.0f, 0.02f);
    // The velocity is the receiver's relative to the other side, so it is negative for the falling
    // ball. Falling 0.5 gives sqrt(2 * 9.81 * 0.5), about 3.1, which leaves room below the limit
    // of 2.
    EXPECT_LT(onBall.relativeVelocity.y, -2.0f);  // it came down at about 3 m/s

    const engine::Collision& onFloor = floorLog.collisions[0];
    EXPECT_EQ(onFloor.collider, &ballShape);
    EXPECT_EQ(onFloor.rigidBody, &ballBody);
    EXPECT_NEAR(onFloor.normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(onFloor.relativeVelocity, -onBall.relativeVelocity);
    // The pair counts once, although both sides were told of it.
    EXPECT_EQ(physics.touchingPairCount(), 1u);
}

TEST_F(ContactTest, LayerMatrixDecidesWhetherLayersCollideAndTrigger) {
    const int player = world.layers().NameToLayer("Player");
    const int deadEnemy = world.layers().NameToLayer("DeadEnemy");
    struct Case {
        bool meet;
        const char* note;
    };
    const Case cases[] = {{true, "layers that meet"}, {false, "layers kept apart"}};
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        physics.SetLayerCollision(player, deadEnemy, c.meet);
        // Read with the layers swapped, because the setting belongs to the pair and not to an
        // order.
        EXPECT_EQ(physics.GetLayerCollision(deadEnemy, player), c.meet);
        z += 10.0f;
        engine::Scenode& ground = Node("ground", {0, -0.5f, z});
        Box(ground, {4, 1, 4});
        // Ground and gate get their layer after their collider, the ball before its collider, so
        // both orders are covered.
        ground.setLayer(deadEnemy);
        engine::Scenode& gate = Node("gate", {0, 3, z});
        // The gate is a thin trigger between y = 2.9 and 3.1. The ball starts with its underside
        // at 3.5 and has to fall through it on the way to the ground.
        Box(gate, {2, 0.2f, 2}, true);
        gate.setLayer(deadEnemy);
        ContactRecorder& gateLog = Recorder(gate);
        engine::Scenode& ball = Node("ball", {0, 4, z});
        ball.setLayer(player);
        Sphere(ball, 0.5f);
        Body(ball);
        // Two seconds: the ball reaches the ground, 3.5 below its underside, in under one, or
        // falls some 20 units if nothing stops it.
        Step(100);
        EXPECT_EQ(gateLog.triggers.size(), c.meet ? 1u : 0u);
        if (c.meet) {
            EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
        } else {
            EXPECT_LT(ball.transform().position().y, -3.0f);
        }
        // The layer matrix holds for the whole world, so nodes left over from this case would fall
        // under the setting of the next.
        world.DestroyImmediate(ground);
        world.DestroyImmediate(gate);
        world.DestroyImmediate(ball);
    }
}

TEST_F(ContactTest, MovingANodeToAnotherLayerTakesEffectAtTheNextStep) {
    const int deadEnemy = world.layers().NameToLayer("DeadEnemy");
    // The floor and the ball are given no layer of their own, and the test relies on both starting
    // on layer 0.
    physics.SetLayerCollision(deadEnemy, 0, false);
    Floor();
    engine::Scenode& ball = Node("ball", {0, 0.5f, 0});
    Sphere(ball, 0.5f);
    Body(ball);
    Step(50);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

    ball.setLayer(deadEnemy);
    // The ball was at rest on the floor for a second, so this also shows that a settled contact is
    // let go once the layers no longer meet.
    Step(50);
    EXPECT_LT(ball.transform().position().y, -2.0f);

    // Back on a layer that meets the floor's, a ball inside the floor begins a contact again.
    engine::Scenode& sensor = Node("sensor", {0, -0.5f, 0});
    // The sensor spans y from -0.8 to -0.2, wholly inside the slab, so only the layers keep it
    // silent.
    sensor.setLayer(deadEnemy);
    Body(sensor, true);
    Sphere(sensor, 0.3f, true);
    ContactRecorder& log = Recorder(sensor);
    Step(3);
    EXPECT_TRUE(log.triggers.empty());
    sensor.setLayer(0);
    // A single step without any movement must be enough for the new layer to count.
    Step();
    EXPECT_EQ(log.triggers.size(), 1u);
}

TEST_F(ContactTest, ColliderOnAChildRidesItsBodyAndReportsToTheBodysNodeToo) {
    engine::Scenode& wall = Node("wall", {3, 0, 0});
    engine::BoxCollider& wallBox = Box(wall, {1, 3, 3});
    ContactRecorder& wallLog = Recorder(wall);
    engine::Scenode& root = Node("piece", {0, 0, 0});
    engine::RigidBody& body = Body(root, true);
    ContactRecorder& rootLog = Recorder(root);
    engine::Scenode& mesh = Node("mesh", {0, 0, 0}, &root);
    engine::BoxCollider& meshBox = Box(mesh, {1, 1, 1}, true);
    ContactRecorder& meshLog = Recorder(mesh);
    // The child has no body of its own, so its collider belongs to the one on the parent.
    EXPECT_EQ(meshBox.attachedRigidbody(), &body);

    // The child's front face runs from 0.5 to 3.0 and meets the wall's near face at 2.5 when i is
    // 40. The remaining ten steps overlap and must not begin again.
    for (int i = 1; i <= 50; ++i) {
        root.transform().setPosition({0.05f * i, 0, 0});
        Step();
    }
    ASSERT_EQ(meshLog.triggers.size(), 1u);
    // The root has no collider; it hears of the wall through its body. The wall is told of the
    // child's collider, the shape that really touched it.
    ASSERT_EQ(rootLog.triggers.size(), 1u);
    ASSERT_EQ(wallLog.triggers.size(), 1u);
    EXPECT_EQ(meshLog.triggers[0], &wallBox);
    EXPECT_EQ(rootLog.triggers[0], &wallBox);
    EXPECT_EQ(wallLog.triggers[0], &meshBox);
}

TEST_F(ContactTest, BodyAddedAfterItsColliderTakesTheColliderAlongAndGivesItBack) {
    engine::Scenode& ball = Node("ball", {0, 5, 0});
    engine::SphereCollider& shape = Sphere(ball, 0.5f);
    EXPECT_EQ(shape.attachedRigidbody(), nullptr);
    engine::RigidBody& body = Body(ball);
    EXPECT_EQ(shape.attachedRigidbody(), &body);
    Floor();
    Step(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

    // Disabling the body hands the collider back as a static one, which neither falls nor is moved
    // by the steps below.
    body.setEnabled(false);
    EXPECT_EQ(shape.attachedRigidbody(), nullptr);
    ball.transform().setPosition({0, 5, 0});
    Step(50);
    // With the body still in charge, one second of falling would have brought the ball down to the
    // floor.
    EXPECT_EQ(ball.transform().position(), Vec3(0, 5, 0));
}

// Stands for game code that removes what it has just run into.
class Remover : public engine::Behaviour {
protected:
    void OnTriggerBegin(engine::Collider& other) override {
        // The other node is gone before this call returns, while the physics world may still have
        // messages to deliver for the same step.
        world().DestroyImmediate(other.node());
    }
};

TEST_F(ContactTest, DestroyingWhatWasHitInsideTheMessageStopsItsOtherMessages) {
    engine::Scenode& mine = Node("mine", {0, 0, 0});
    // The box reaches 1 from the centre on each axis. Runners of radius 0.3 start at z = 3,
    // leaving a gap of 1.7.
    Box(mine, {2, 2, 2}, true);
    mine.AddComponent<Remover>();
    std::vector<engine::Scenode*> runners;
    for (int i = 0; i < 3; ++i) {
        engine::Scenode& runner = Node("runner" + std::to_string(i), {0.5f * i - 0.5f, 0, 3});
        // Neighbouring runners are 0.5 apart and overlap slightly, but kinematic bodies without
        // triggers report nothing to each other.
        Body(runner, true);
        Sphere(runner, 0.3f);
        Recorder(runner);
        runners.push_back(&runner);
    }
    Step();
    // All three run in at once; each is gone before its own side of the message is sent.
    for (engine::Scenode* runner : runners) {
        runner->transform().setPosition({runner->transform().position().x, 0, 0});
    }
    Step();
    // Each recorder went with its runner, so finding none shows that all three were destroyed.
    EXPECT_EQ(world.FindFirst<ContactRecorder>(), nullptr);
    // Only the mine is left in the physics world.
    EXPECT_EQ(physics.objectCount(), 1u);
    EXPECT_EQ(physics.touchingPairCount(), 0u);
    // Runs once more after the removals, so that anything still referring to a destroyed runner
    // would be used here.
    Step();
}

}  // namespace
