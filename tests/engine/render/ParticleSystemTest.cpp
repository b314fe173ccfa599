/*
 * Runs particle systems inside a small World and reads back what they would show, without any
 * drawing. A ParticleRig seeds a world, builds one node with one system and steps it by fixed
 * frames; tests then look at counts, ages and the instance array. Effects are either left to the
 * emitter's own rate and bursts or created directly with Emit, mostly with playOnAwake off so that
 * nothing else is born. Fixed seeds and a fixed frame length keep the results repeatable.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with one particle system on its own node; nothing else runs.
struct ParticleRig {
    // Seeds the world before anything is created, and fills in the settings within the same Build
    // call that adds the component, so both are in place before the first frame.
    explicit ParticleRig(const ParticleSettings& settings, std::uint32_t seed = 1) {
        world.Seed(seed);
        world.Build([&] {
            node = &world.CreateNode("Effect");
            system = &node->AddComponent<ParticleSystem>();
            system->settings = settings;
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kFrame);
        }
    }
    // Gives the coordinates stored in the instance: world ones or the emitter's own, depending on
    // the settings' space. i must be below the particle count.
    Vec3 PositionOf(std::size_t i) const {
        const ParticleInstance& p = system->instances()[i];
        return {p.x, p.y, p.z};
    }

    World world;
    // Both point at objects the world owns, so they are valid only while the world and the node
    // live.
    Scenode* node = nullptr;
    ParticleSystem* system = nullptr;
};

// Gives position, lifetime, speed, size and colour each a range to draw from, so that two
// different seeds are bound to show. Meanwhile a burst of 40 at the start guarantees particles
// from the first frame.
ParticleSettings Scattered() {
    ParticleSettings s;
    s.amount = 200;
    s.rateOverTime = 120.0f;
    // Burst fields are start time, count, cycles and the interval between cycles.
    s.bursts = {{0.0f, 40, 1, 0.0f}};
    s.shape.type = EmissionShape::Sphere;
    s.shape.radius = 1.0f;
    s.lifetime = {0.5f, 1.5f};
    s.startSpeed = {1.0f, 3.0f};
    s.startSize = {0.1f, 0.4f};
    s.startColor = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    s.gravity = {0, -9.8f, 0};
    return s;
}

// Flattens the instances into eight floats each, in their stored order. Comparing two snapshots is
// therefore exact and also notices a change of order.
std::vector<float> Snapshot(const ParticleSystem& system) {
    std::vector<float> values;
    for (const ParticleInstance& p : system.instances()) {
        values.insert(values.end(), {p.x, p.y, p.z, p.size, p.r, p.g, p.b, p.a});
    }
    return values;
}

TEST(ParticleSystemTest, SameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    ParticleRig first(Scattered(), 7), again(Scattered(), 7), other(Scattered(), 8);
    for (ParticleRig* rig : {&first, &again, &other}) {
        rig->Frames(30);
    }
    // Half a second gives the burst of 40 plus about 60 by rate, and none has yet reached the
    // shortest lifetime of 0.5. More than 40 shows that both sources ran.
    ASSERT_GT(first.system->particleCount(), 40u);
    EXPECT_EQ(Snapshot(*first.system), Snapshot(*again.system));
    EXPECT_NE(Snapshot(*first.system), Snapshot(*other.system));
}

// Effects must draw from their own generator. If they used the gameplay one, the number of
// particles shown would change the outcome of the game for a given seed.
TEST(ParticleSystemTest, ParticlesLeaveTheGameplayGeneratorAlone) {
    ParticleRig busy(Scattered(), 7);
    World quiet;
    quiet.Seed(7);
    busy.Frames(30);
    // Without live particles the comparison below would prove nothing.
    ASSERT_GT(busy.system->particleCount(), 0u);
    for (int i = 0; i < 5; ++i) {
        // The quiet world never ran a frame, so equal values mean 30 frames of emission took no
        // draw from this generator.
        EXPECT_EQ(busy.world.random().Value(), quiet.random().Value());
    }
}

TEST(ParticleSystemTest, PoolNeverGrowsPastItsCap) {
    ParticleSettings s = Scattered();
    s.amount = 50;
    // About 166 particles a frame by rate alone, with bursts of 500 on top, against a cap of 50.
    // The five-second lifetime keeps expiry from making room during the half second tested.
    s.rateOverTime = 10000.0f;
    s.bursts = {{0.0f, 500, 3, 0.05f}};
    s.lifetime = {5.0f, 5.0f};
    ParticleRig rig(s);
    for (int frame = 0; frame < 30; ++frame) {
        rig.Frames(1);
        ASSERT_LE(rig.system->particleCount(), 50u) << "frame " << frame;
    }
    // Direct emission obeys the same cap as the rate and the bursts.
    rig.system->Emit(1000);
    EXPECT_EQ(rig.system->particleCount(), 50u);
    EXPECT_EQ(rig.system->instances().size(), 50u);

    // A smaller pool set later drops the particles that no longer fit.
    rig.system->settings.amount = 20;
    // The lower cap is applied when the system next steps, so a frame has to pass before the count
    // is read.
    rig.Frames(1);
    EXPECT_EQ(rig.system->particleCount(), 20u);
}

TEST(ParticleSystemTest, ParticlesExpireAtTheirLifetime) {
    struct Case {
        float lifetime;  // seconds every particle lives
    };
    for (Case c : {Case{0.25f}, Case{0.5f}, Case{1.0f}}) {
        ParticleSettings s;
        s.looping = false;
        // The emitter's cycle ends well before the shortest lifetime tested, so what keeps the
        // system alive is its particles.
        s.duration = 0.1f;
        s.rateOverTime = 0.0f;
        s.bursts = {{0.0f, 10, 1, 0.0f}};
        s.lifetime = {c.lifetime, c.lifetime};
        ParticleRig rig(s);
        // Born in the first frame; aged by every frame after it.
        int framesOfLife = static_cast<int>(std::lround(c.lifetime / kFrame));
        rig.Frames(framesOfLife);
        EXPECT_EQ(rig.system->particleCount(), 10u) << c.lifetime;
        for (std::size_t i = 0; i < rig.system->particleCount(); ++i) {
            // Birth takes up one of the frames. For 0.25 s that is 15 frames, of which 14 add age:
            // 14 / 60 = 0.2333.
            EXPECT_NEAR(rig.system->AgeOf(i), c.lifetime - kFrame, 1e-4f);
        }
        // The next frame brings the age to the lifetime itself, where rounding could fall either
        // way; the second puts it clearly past.
        rig.Frames(2);
        EXPECT_EQ(rig.system->particleCount(), 0u) << c.lifetime;
        EXPECT_FALSE(rig.system->IsAlive()) << "a finished one-shot is over";
    }
}

// Counts rest on one-second cycles. Looping for 90 frames reaches 1.5 s, so a burst at 0 fires at
// 0 and 1 s: 24. Three cycles of 5 from 0.1 s, 0.2 s apart, fire at 0.1, 0.3 and 0.5 s: 15. A
// burst at 0.9 s is still ahead after 30 frames, at 0.5 s.
TEST(ParticleSystemTest, EmitsByRateAndBurstsOverItsCycles) {
    struct Case {
        const char* note;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        int frames;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        // note                          rate  bursts                       loop frames count
        {"rate over one second", 30.0f, {}, true, 60, 30},
        {"rate of a one-shot stops", 30.0f, {}, false, 120, 30},
        {"burst once per cycle", 0.0f, {{0.0f, 12, 1, 0.0f}}, false, 90, 12},
        {"burst repeats each loop", 0.0f, {{0.0f, 12, 1, 0.0f}}, true, 90, 24},
        {"burst cycles apart", 0.0f, {{0.1f, 5, 3, 0.2f}}, false, 60, 15},
        {"late burst not reached", 0.0f, {{0.9f, 5, 1, 0.0f}}, false, 30, 0},
    };
    for (const Case& c : cases) {
        ParticleSettings s;
        // The pool is larger than any expected count and lifetimes outlast every run, so the
        // number alive equals the number emitted.
        s.amount = 500;
        s.duration = 1.0f;
        s.looping = c.looping;
        s.rateOverTime = c.rate;
        s.bursts = c.bursts;
        s.lifetime = {10.0f, 10.0f};
        ParticleRig rig(s);
        rig.Frames(c.frames);
        // One particle of slack covers rounding at a frame boundary, yet a missing or extra burst,
        // 5 at the least, still fails.
        EXPECT_NEAR(static_cast<double>(rig.system->particleCount()),
                    static_cast<double>(c.expected), 1.0)
            << c.note;
    }
}

TEST(ParticleSystemTest, GravityAndDampingShapeTheFlight) {
    ParticleSettings s;
    // Rate, cycles and awake play are all switched off, which leaves the particle from Emit as the
    // only one, at index 0.
    s.looping = false;
    s.rateOverTime = 0.0f;
    s.playOnAwake = false;
    s.lifetime = {5.0f, 5.0f};
    s.startSpeed = {0.0f, 0.0f};
    s.gravity = {0, -10.0f, 0};
    ParticleRig falling(s);
    falling.system->Emit(1);
    falling.Frames(60);
    // Stepped once a frame: the drop is within a frame's worth of g t^2 / 2.
    EXPECT_NEAR(falling.PositionOf(0).y, -5.0f, 10.0f * kFrame);

    // Gravity is cleared so that damping alone shapes the second flight.
    s.gravity = {};
    s.startSpeed = {4.0f, 4.0f};
    s.direction = Vec3::Forward();
    s.damping = 2.0f;
    ParticleRig slowed(s);
    slowed.system->Emit(1);
    slowed.Frames(60);
    // v(t) = v0 e^(-kt) covers v0 (1 - e^(-kt)) / k.
    float expected = 4.0f * (1.0f - std::exp(-2.0f)) / 2.0f;
    // With v0 = 4 and k = 2 after one second this is 2 * (1 - 0.135), about 1.73; undamped it
    // would be 4.
    EXPECT_NEAR(slowed.PositionOf(0).z, expected, 0.05f);
    EXPECT_NEAR(slowed.PositionOf(0).x, 0.0f, 1e-5f);
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayBehindAndLocalOnesRideAlong) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSettings s;
        s.playOnAwake = false;
        s.startSpeed = {0.0f, 0.0f};
        s.lifetime = {5.0f, 5.0f};
        s.space = space;
        ParticleRig rig(s);
        rig.node->transform().setPosition({3, 0, 0});
        rig.system->Emit(1);
        // The node moves between birth and the next frame, and the particle has no speed, so any
        // difference in x comes from the simulation space alone.
        rig.node->transform().setPosition({10, 0, 0});
        rig.Frames(1);
        float shownX = rig.PositionOf(0).x;
        if (space == SimulationSpace::World) {
            EXPECT_FLOAT_EQ(shownX, 3.0f) << "where it was born, in world coordinates";
        } else {
            EXPECT_FLOAT_EQ(shownX, 0.0f) << "at the emitter, in the emitter's coordinates";
        }
    }
}

// Without the spreading, a fast emitter would leave clumps, one per frame. Here the ten births
// divide the step from z = 0 to z = 1 evenly: 0.1, 0.2 and so on up to 1.0.
TEST(ParticleSystemTest, AMovingEmitterSpreadsOneFramesParticlesAlongItsPath) {
    ParticleSettings s;
    s.rateOverTime = 600.0f;  // ten a frame
    s.startSpeed = {0.0f, 0.0f};
    s.lifetime = {5.0f, 5.0f};
    ParticleRig rig(s);
    // This frame runs with the emitter at the origin, which is where the path of the next frame
    // begins.
    rig.Frames(1);
    // Removes the first frame's particles but leaves the emitter playing, so the ten counted below
    // all come from the moving frame.
    rig.system->Clear();
    rig.node->transform().setPosition({0, 0, 1});
    rig.Frames(1);
    ASSERT_EQ(rig.system->particleCount(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(rig.PositionOf(i).z, static_cast<float>(i + 1) / 10.0f, 1e-5f);
    }
}

TEST(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleSettings s;
    s.playOnAwake = false;
    s.startSpeed = {0.0f, 0.0f};
    s.lifetime = {1.0f, 1.0f};
    s.startSize = {2.0f, 2.0f};
    // A white start colour leaves the curve's own colour unchanged in the result.
    s.startColor = {Color(1, 1, 1, 1), Color(1, 1, 1, 1)};
    s.colorOverLife = {{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
    s.sizeOverLife = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    ParticleRig rig(s);
    rig.system->Emit(1);
    const ParticleInstance& born = rig.system->instances()[0];
    EXPECT_FLOAT_EQ(born.r, 1.0f);
    EXPECT_FLOAT_EQ(born.size, 2.0f);
    // A quarter of the one-second life: red falls to 0.75 as blue rises to 0.25, alpha drops to
    // 0.75, and the size is 2 * 0.75 = 1.5. The earlier reference is not read again, since
    // stepping updates the instances.
    rig.system->Simulate(0.25f);
    const ParticleInstance& quarter = rig.system->instances()[0];
    EXPECT_NEAR(quarter.r, 0.75f, 1e-5f);
    EXPECT_NEAR(quarter.b, 0.25f, 1e-5f);
    EXPECT_NEAR(quarter.a, 0.75f, 1e-5f);
    EXPECT_NEAR(quarter.size, 1.5f, 1e-5f);
}

TEST(ParticleSystemTest, ShapesPlaceAndAimTheirParticles) {
    struct Case {
        const char* note;
        EmissionShape type;
        // A plain function pointer is enough because none of the checks captures anything.
        bool (*fits)(const Vec3& position, const Vec3& velocity);
    };
    const Case cases[] = {
        {"point at the origin, straight up", EmissionShape::Point,
         [](const Vec3& p, const Vec3& v) {
             return p.Magnitude() < 1e-5f && std::abs(v.Normalized().y - 1.0f) < 1e-4f;
         }},
        {"sphere inside radius 2, flying outward", EmissionShape::Sphere,
         [](const Vec3& p, const Vec3& v) {
             // A dot product above 0.999 allows under 3 degrees between the velocity and the line
             // out from the centre.
             return p.Magnitude() <= 2.0f + 1e-4f &&
                    Vec3::Dot(p.Normalized(), v.Normalized()) > 0.999f;
         }},
        {"cone within 30 degrees of up, on its disc", EmissionShape::Cone,
         [](const Vec3& p, const Vec3& v) {
             return std::abs(p.y) < 1e-5f && p.Magnitude() <= 2.0f + 1e-4f &&
                    v.Normalized().y >=
                        std::cos(30.0f * std::numbers::pi_v<float> / 180.0f) - 1e-4f;
         }},
        {"ring of radius 2 around up, flying outward level", EmissionShape::Ring,
         [](const Vec3& p, const Vec3& v) {
             return std::abs(p.y) < 1e-5f && std::abs(p.Magnitude() - 2.0f) < 1e-4f &&
                    std::abs(v.y) < 1e-4f && Vec3::Dot(p.Normalized(), v.Normalized()) > 0.999f;
         }},
        {"box of 4 x 0 x 2", EmissionShape::Box,
         [](const Vec3& p, const Vec3&) {
             // The scale is the full extent, so half of it bounds each axis. The flat axis must be
             // exactly zero. Velocity is ignored for this shape.
             return std::abs(p.x) <= 2.0f && p.y == 0.0f && std::abs(p.z) <= 1.0f;
         }},
    };
    for (const Case& c : cases) {
        ParticleSettings s;
        s.amount = 300;
        s.playOnAwake = false;
        s.shape.type = c.type;
        s.shape.radius = 2.0f;
        s.shape.angle = 30.0f;
        s.shape.scale = {4.0f, 0.0f, 2.0f};
        s.lifetime = {5.0f, 5.0f};
        s.startSpeed = {1.0f, 1.0f};
        ParticleRig rig(s);
        rig.system->Emit(300);
        // Birth places are copied before the step below, because it moves the particles.
        std::vector<Vec3> born;
        for (std::size_t i = 0; i < 300; ++i) {
            born.push_back(rig.PositionOf(i));
        }
        rig.system->Simulate(0.1f);
        float spanX = 0.0f;
        for (std::size_t i = 0; i < 300; ++i) {
            // Velocity is recovered from the distance covered in 0.1 s. This relies on particle i
            // still being the same particle, which holds as none dies within its five seconds.
            Vec3 velocity = (rig.PositionOf(i) - born[i]) / 0.1f;
            ASSERT_TRUE(c.fits(born[i], velocity)) << c.note << ": particle " << i;
            spanX = std::max(spanX, std::abs(born[i].x));
        }
        // Guards against a shape whose particles all sit near its centre, which would pass the
        // checks above. A point has no width, so it is left out.
        if (c.type != EmissionShape::Point) {
            EXPECT_GT(spanX, 1.0f) << c.note << ": particles fill the shape";
        }
    }
}

// The burst of 8 serves as a marker for each fresh start, and the two-second lifetime keeps
// earlier particles alive, so the count tells how many times the cycle began.
TEST(ParticleSystemTest, StopLetsParticlesFinishPlayRestartsAndHidingClears) {
    ParticleSettings s;
    s.looping = false;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 8, 1, 0.0f}};
    s.lifetime = {2.0f, 2.0f};
    ParticleRig rig(s);
    rig.Frames(1);
    ASSERT_EQ(rig.system->particleCount(), 8u);

    rig.system->Play();  // already playing: no second burst
    rig.Frames(1);
    EXPECT_EQ(rig.system->particleCount(), 8u);

    // Emission ends but the eight particles remain, so the system still counts as alive.
    rig.system->Stop();
    EXPECT_TRUE(rig.system->IsAlive());
    rig.system->Play();  // a new cycle: the burst fires again
    rig.Frames(1);
    // Eight still flying from the first cycle plus eight from the new one.
    EXPECT_EQ(rig.system->particleCount(), 16u);

    rig.system->Clear();
    EXPECT_EQ(rig.system->particleCount(), 0u);

    rig.Frames(1);
    // Makes sure there is something to lose when the node is hidden.
    rig.system->Emit(3);
    rig.node->SetActive(false);
    EXPECT_EQ(rig.system->particleCount(), 0u);
    EXPECT_FALSE(rig.system->IsAlive());
    rig.node->SetActive(true);  // shown again: plays from the start
    rig.Frames(1);
    // Eight, not eleven: the three emitted before hiding did not come back.
    EXPECT_EQ(rig.system->particleCount(), 8u);
}

// A time scale of zero must stop emission as well as motion and ageing; a single new particle
// would lengthen the snapshot.
TEST(ParticleSystemTest, PausedTimeFreezesParticles) {
    ParticleRig rig(Scattered());
    rig.Frames(5);
    std::vector<float> before = Snapshot(*rig.system);
    rig.world.time().setTimeScale(0.0f);
    rig.Frames(10);
    EXPECT_EQ(Snapshot(*rig.system), before);
}

// The watched rig is the control, showing that these settings do emit over the same 30 frames.
TEST(ParticleSystemTest, AWorldNobodyWatchesEmitsNothingAndLeavesTheEffectsGeneratorAlone) {
    ParticleRig watched(Scattered());
    ParticleRig unwatched(Scattered());
    unwatched.world.setPresented(false);
    watched.Frames(30);
    unwatched.Frames(30);
    EXPECT_GT(watched.system->particleCount(), 0u);
    EXPECT_EQ(unwatched.system->particleCount(), 0u);
    // A fresh rig with the same default seed supplies the generator's first value. Matching it
    // means the unwatched world drew nothing at all.
    EXPECT_EQ(unwatched.world.effectsRandom().Value(),
              ParticleRig(Scattered()).world.effectsRandom().Value());
}

}  // namespace
}  // namespace engine
