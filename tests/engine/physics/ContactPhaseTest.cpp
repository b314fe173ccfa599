/*
 * Moves or drops nodes into and out of contact and checks the sequence of begin, stay and end that
 * both sides hear. PhaseRecorder appends a letter per message to a string; a test changes the
 * scene, steps the world, then takes the string and compares it. Taking empties it, so each
 * comparison covers just the steps since the last take, and a take left out would leak its letters
 * into the next one.
 */
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

using engine::Vec3;
using physics_test::PhysicsTestWorld;

// Writes one letter per contact message: B, S, E for triggers, b, s, e for collisions.
class PhaseRecorder : public engine::Behaviour {
public:
    std::string step;  // what arrived since the last Take()
    engine::Collider* lastTrigger = nullptr;
    // Kept by value, so it can still be read after the message that delivered it has returned.
    engine::Collision lastCollision;

    // std::exchange hands back the old text and leaves the string empty, so no letter is counted
    // twice.
    std::string Take() { return std::exchange(step, std::string()); }

protected:
    void OnTriggerBegin(engine::Collider& other) override { Trigger('B', other); }
    void OnTriggerStay(engine::Collider& other) override { Trigger('S', other); }
    void OnTriggerEnd(engine::Collider& other) override { Trigger('E', other); }
    void OnCollisionBegin(const engine::Collision& c) override { Collide('b', c); }
    void OnCollisionStay(const engine::Collision& c) override { Collide('s', c); }
    void OnCollisionEnd(const engine::Collision& c) override { Collide('e', c); }

private:
    void Trigger(char phase, engine::Collider& other) {
        step += phase;
        lastTrigger = &other;
    }
    void Collide(char phase, const engine::Collision& collision) {
        step += phase;
        lastCollision = collision;
    }
};

using ContactPhaseTest = PhysicsTestWorld;

TEST_F(ContactPhaseTest, TriggerPairBeginsStaysEveryStepAndEndsOnceWhenItSeparates) {
    engine::Scenode& gate = Node("gate", {0, 0, 0});
    engine::BoxCollider& gateBox = Box(gate, {1, 1, 1});
    PhaseRecorder& gateLog = gate.AddComponent<PhaseRecorder>();
    engine::Scenode& runner = Node("runner", {-3, 0, 0});
    // Kinematic and without gravity, so the runner is only ever where the test puts it.
    Body(runner, true, false);
    engine::SphereCollider& runnerBall = Sphere(runner, 0.5f, true);
    PhaseRecorder& runnerLog = runner.AddComponent<PhaseRecorder>();

    struct Visit {
        float x;  // where the runner is moved before the step
        const char* heard;
        const char* note;
    };
    // The ball's radius and half the gate's width are both 0.5, so the two touch while x is within
    // 1 of the gate: 0 and 0.2 overlap, 3 leaves a gap of 2.
    const Visit path[] = {
        {-3.0f, "", "apart"},        {0.0f, "B", "enters"},      {0.2f, "S", "moves inside"},
        {0.0f, "S", "still inside"}, {3.0f, "E", "leaves"},      {3.0f, "", "apart: no more ends"},
        {0.0f, "B", "enters again"}, {0.0f, "S", "stays again"},
    };
    for (const Visit& visit : path) {
        SCOPED_TRACE(visit.note);
        runner.transform().setPosition({visit.x, 0, 0});
        Step();
        EXPECT_EQ(runnerLog.Take(), visit.heard);
        EXPECT_EQ(gateLog.Take(), visit.heard);
    }
    // Take() clears only the letters, so the collider from the last message is still recorded
    // here.
    EXPECT_EQ(runnerLog.lastTrigger, &gateBox);
    EXPECT_EQ(gateLog.lastTrigger, &runnerBall);
}

TEST_F(ContactPhaseTest, RestingBallCollisionStaysAndEndsWithTheLastContactWhenLifted) {
    engine::BoxCollider& floor = Floor();
    PhaseRecorder& floorLog = floor.node().AddComponent<PhaseRecorder>();
    engine::Scenode& ball = Node("ball", {0, 0.6f, 0});
    Body(ball);
    Sphere(ball, 0.5f);
    PhaseRecorder& ballLog = ball.AddComponent<PhaseRecorder>();

    std::string heard;
    for (int i = 0; i < 60; ++i) {  // falls 0.1, lands, rests
        Step();
        heard += ballLog.Take();
    }
    // Stops the test here if nothing was heard, since front() on an empty string is undefined.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), 'b');
    // The search starts behind the leading 'b', so a second begin or an early end, as in "bse",
    // would be found.
    EXPECT_EQ(heard.find_first_not_of('s', 1), std::string::npos) << heard;
    // Falling 0.1 takes about 0.14 s, or 7 steps of 0.02 s, which leaves some 50 of the 60 steps
    // for stays.
    EXPECT_GT(heard.size(), 30u);  // a stay in every step after landing
    // Drops the floor's letters from the landing, so that its next take holds only what the lift
    // causes.
    floorLog.Take();

    ball.transform().setPosition({0, 5, 0});
    Step();
    EXPECT_EQ(ballLog.Take(), "e");
    EXPECT_EQ(floorLog.Take(), "e");
    EXPECT_EQ(ballLog.lastCollision.collider, &floor);
    EXPECT_NEAR(ballLog.lastCollision.normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
    Step(5);
    EXPECT_EQ(ballLog.Take(), "");
}

TEST_F(ContactPhaseTest, DestroyedPartnerEndsNothingAndLeavesNoPairBehind) {
    engine::Scenode& gate = Node("gate", {0, 0, 0});
    Box(gate, {1, 1, 1});
    engine::Scenode& runner = Node("runner", {0, 0, 0});
    Body(runner, true, false);
    Sphere(runner, 0.5f, true);
    PhaseRecorder& runnerLog = runner.AddComponent<PhaseRecorder>();
    Step(2);
    EXPECT_EQ(runnerLog.Take(), "BS");
    // Destroy() is deferred, unlike DestroyImmediate(): the pair is still touching during the next
    // step, hence the one more 'S'.
    world.Destroy(gate);
    Step();  // the gate goes at the end of this frame, after its last stay
    EXPECT_EQ(runnerLog.Take(), "S");
    Step(2);
    EXPECT_EQ(runnerLog.Take(), "");
    EXPECT_EQ(physics.touchingPairCount(), 0u);
}

}  // namespace
