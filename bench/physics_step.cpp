// One physics step of a running level: a crowd of 100 pieces (50 capsules on frozen dynamic
// bodies, carried by their parent as the game carries its crowd, and 50 kinematic boxes)
// runs along a track strip of 3,200 triangles through 50 enemy trigger boxes on kinematic
// bodies. As in the game, the road is on a layer of its own that neither the held crowd nor the
// enemies meet: nothing stands on it here, so it makes no contacts at all. Reports the step as a
// share of a 60 Hz frame, heap allocations per step in steady state (operator new and Bullet's own
// allocator), and the same scene stepped by hand-written Bullet code without the engine layer, for
// the layer's overhead.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace {

constexpr float kStep = 0.02f;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kSpeed = 6.0f;
constexpr float kLapStart = 5.0f;
constexpr float kLapEnd = 255.0f;
constexpr int kColumns = 8;  // quads across the strip
constexpr int kRows = 200;   // quads along it: 3,200 triangles
constexpr float kWidth = 8.0f;
constexpr float kLength = 300.0f;
constexpr int kCrowdSide = 10;
constexpr int kEnemies = 50;
constexpr int kCountedSteps = 5000;
constexpr int kWarmUpSteps = 2 * static_cast<int>((kLapEnd - kLapStart) / (kSpeed * kStep));

std::atomic<long> bulletAllocations{0};
void* CountedBulletAlloc(std::size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}
// Bullet allocates through its own hooks, which operator new does not see.
const bool bulletCounted = [] {
    btAlignedAllocSetCustom(&CountedBulletAlloc, &BulletFree);
    return true;
}();

float TrackHeight(float x, float z) {
    return 0.05f * std::sin(0.3f * z) * std::cos(0.5f * x);
}

void TrackTriangles(std::vector<engine::Vec3>& vertices, std::vector<std::uint32_t>& indices) {
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            const float x = -kWidth / 2 + kWidth * static_cast<float>(column) / kColumns;
            const float z = kLength * static_cast<float>(row) / kRows;
            vertices.push_back({x, TrackHeight(x, z), z});
        }
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const auto corner = static_cast<std::uint32_t>(row * (kColumns + 1) + column);
            const auto above = corner + kColumns + 1;
            indices.insert(indices.end(),
                           {corner, above, corner + 1, corner + 1, above, above + 1});
        }
    }
}

engine::Vec3 MemberOffset(int i) {
    return {0.6f * static_cast<float>(i % kCrowdSide) - 2.7f, 0.6f,
            -0.6f * static_cast<float>(i / kCrowdSide)};
}

engine::Vec3 EnemyPosition(engine::Random& random, int i) {
    return {random.Range(-3.0f, 3.0f), 0.5f, 20.0f + 4.5f * static_cast<float>(i)};
}

long triggerBegins = 0;

class BeginCounter : public engine::Behaviour {
protected:
    void OnTriggerBegin(engine::Collider&) override { ++triggerBegins; }
};

// The level as the game builds it, through the engine.
struct EngineScene {
    engine::World world;
    engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>();
    engine::Scenode* crowd = nullptr;
    float z = kLapStart;

    EngineScene() {
        std::vector<engine::Vec3> vertices;
        std::vector<std::uint32_t> indices;
        TrackTriangles(vertices, indices);
        engine::Scenode& track = world.CreateNode("track");
        const int road = world.layers().NameToLayer("Road");
        track.setLayer(road);
        for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
            physics.SetLayerCollision(road, layer, false);
        }
        track.AddComponent<engine::MeshCollider>().SetTriangles(std::move(vertices),
                                                                std::move(indices));
        crowd = &world.CreateNode("crowd");
        crowd->transform().setPosition({0, 0, z});
        for (int i = 0; i < kCrowdSide * kCrowdSide; ++i) {
            engine::Scenode& member = world.CreateNode("member", crowd);
            member.transform().setLocalPosition(MemberOffset(i));
            auto& body = member.AddComponent<engine::RigidBody>();
            if (i % 2 == 0) {
                body.setConstraints(engine::RigidBodyConstraints::FreezeAll);
                auto& capsule = member.AddComponent<engine::CapsuleCollider>();
                capsule.setRadius(0.2f);
                capsule.setHeight(1.2f);
            } else {
                body.setIsKinematic(true);
                member.AddComponent<engine::BoxCollider>().setSize({0.4f, 1.2f, 0.4f});
            }
        }
        engine::Random random(3);
        for (int i = 0; i < kEnemies; ++i) {
            engine::Scenode& enemy = world.CreateNode("enemy");
            enemy.transform().setPosition(EnemyPosition(random, i));
            enemy.AddComponent<engine::RigidBody>().setIsKinematic(true);
            auto& box = enemy.AddComponent<engine::BoxCollider>();
            box.setIsTrigger(true);
            enemy.AddComponent<BeginCounter>();
        }
    }

    // What the game does between steps: the crowd's parent runs on, and a lap starts over.
    void Step() {
        z += kSpeed * kStep;
        if (z > kLapEnd) {
            z = kLapStart;
        }
        crowd->transform().setPosition({0, 0, z});
        physics.OnPhysicsStep(world, kStep);
    }
};

// The same level written straight against Bullet: no transforms, no contact messages, and the
// road in a collision group of its own that no other body's mask takes in.
struct BulletScene {
    static constexpr int kRoadGroup = 2;
    static constexpr int kPieceGroup = 1;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<engine::Vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> members;
    float z = kLapStart;

    btRigidBody& Add(btCollisionShape* shape, const btVector3& at, float mass, int flags,
                     int group = kPieceGroup) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *bodies.back();
        body.setCollisionFlags(body.getCollisionFlags() | flags);
        if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) {
            body.setActivationState(DISABLE_DEACTIVATION);
        }
        const int mask = group == kRoadGroup ? 0 : kPieceGroup;
        dynamics.addRigidBody(&body, group, mask);
        return body;
    }

    BulletScene() {
        TrackTriangles(vertices, indices);
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = sizeof(engine::Vec3);
        mesh = std::make_unique<btTriangleIndexVertexArray>();
        mesh->addIndexedMesh(part, PHY_INTEGER);
        Add(new btBvhTriangleMeshShape(mesh.get(), true), {0, 0, 0}, 0, 0, kRoadGroup);
        for (int i = 0; i < kCrowdSide * kCrowdSide; ++i) {
            const engine::Vec3 at = MemberOffset(i);
            const btVector3 where(at.x, at.y, at.z + z);
            if (i % 2 == 0) {
                btRigidBody& body = Add(new btCapsuleShape(0.2f, 0.8f), where, 1.0f, 0);
                body.setLinearFactor({0, 0, 0});
                body.setAngularFactor({0, 0, 0});
                members.push_back(&body);
            } else {
                members.push_back(&Add(new btBoxShape({0.2f, 0.6f, 0.2f}), where, 0,
                                       btCollisionObject::CF_KINEMATIC_OBJECT));
            }
        }
        engine::Random random(3);
        for (int i = 0; i < kEnemies; ++i) {
            const engine::Vec3 at = EnemyPosition(random, i);
            Add(new btBoxShape({0.5f, 0.5f, 0.5f}), {at.x, at.y, at.z}, 0,
                btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
    }

    ~BulletScene() {
        for (auto& body : bodies) {
            dynamics.removeRigidBody(body.get());
        }
    }

    void Step() {
        z += kSpeed * kStep;
        if (z > kLapEnd) {
            z = kLapStart;
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            const engine::Vec3 at = MemberOffset(static_cast<int>(i));
            btTransform pose = members[i]->getWorldTransform();
            pose.setOrigin({at.x, at.y, at.z + z});
            members[i]->setWorldTransform(pose);
            if (!members[i]->isKinematicObject()) {
                members[i]->setInterpolationWorldTransform(pose);
                members[i]->activate(true);
            }
        }
        dynamics.stepSimulation(kStep, 0, kStep);
    }
};

template <class Scene>
void PhysicsStep(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kWarmUpSteps; ++i) {
        scene.Step();
    }
    // Allocations are counted over a stretch of steps of their own, outside the timing loop,
    // so that the harness's own bookkeeping does not show up as the step's.
    const long newBefore = bench::Allocations();
    const long bulletBefore = bulletAllocations.load();
    const long beginsBefore = triggerBegins;
    for (int i = 0; i < kCountedSteps; ++i) {
        scene.Step();
    }
    state.counters["new_per_step"] =
        static_cast<double>(bench::Allocations() - newBefore) / kCountedSteps;
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(bulletAllocations.load() - bulletBefore) / kCountedSteps;
    state.counters["trigger_begins_per_step"] =
        static_cast<double>(triggerBegins - beginsBefore) / kCountedSteps;

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.Step();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["percent_of_frame"] =
        100.0 * elapsed.count() / static_cast<double>(state.iterations()) / kFrameSeconds;
}

void BM_PhysicsStep_Engine(benchmark::State& state) {
    PhysicsStep<EngineScene>(state);
}
void BM_PhysicsStep_PlainBullet(benchmark::State& state) {
    PhysicsStep<BulletScene>(state);
}
BENCHMARK(BM_PhysicsStep_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_PlainBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
