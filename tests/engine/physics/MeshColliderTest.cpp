/*
 * Checks where the surface of a MeshCollider is and which triangle lists it accepts. SetSquare
 * supplies a small square; the tests scale its node, replace its triangles while it is enabled, or
 * pass it index lists that must be refused. The surface is judged by dropping balls of radius
 * 0.25, which come to rest with their centre 0.25 above it, while refused lists are judged by the
 * logged error and the indices kept.
 */
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "support/ExpectedError.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

using engine::Vec3;
using physics_test::PhysicsTestWorld;

using MeshColliderTest = PhysicsTestWorld;

// A flat square of side 2 at y = 0, made of two triangles facing up.
void SetSquare(engine::MeshCollider& mesh) {
    // The order of the corners makes the normals point up: for 0, 2, 1 the edges (2, 0, 2) and (2,
    // 0, 0) have the cross product (0, 4, 0). A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    ASSERT_TRUE(
        mesh.SetTriangles({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2}));
}

TEST_F(MeshColliderTest, BallsLandOnTheSurfaceOnlyWhereItsScaledTrianglesAre) {
    engine::Scenode& track = Node("track", {0, 0, 0});
    track.transform().setLocalScale({3, 1, 3});  // the square now spans -3..3
    SetSquare(track.AddComponent<engine::MeshCollider>());
    struct Case {
        float x;
        bool lands;
    };
    // 2.5 lies outside the unscaled square, which ends at 1, so those balls land only if the scale
    // is applied. At 3.6 the ball's near side is at 3.35, clear of the edge at 3.
    const Case cases[] = {{0.0f, true}, {2.5f, true}, {-2.5f, true}, {3.6f, false}};
    std::vector<engine::Scenode*> balls;
    for (const Case& c : cases) {
        engine::Scenode& ball = Node("ball", {c.x, 2, 0});
        Sphere(ball, 0.25f);
        Body(ball);
        balls.push_back(&ball);
    }
    Step(100);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE(cases[i].x);
        const float y = balls[i]->transform().position().y;
        if (cases[i].lands) {
            EXPECT_NEAR(y, 0.25f, 0.02f);
        } else {
            EXPECT_LT(y, -2.0f);
        }
    }
}

TEST_F(MeshColliderTest, TrianglesSetWhileEnabledReplaceTheSurface) {
    engine::Scenode& track = Node("track", {0, 0, 0});
    auto& mesh = track.AddComponent<engine::MeshCollider>();
    EXPECT_FALSE(mesh.isAttached());  // nothing to collide with yet
    engine::Scenode& ball = Node("ball", {0, 1, 0});
    Sphere(ball, 0.25f);
    Body(ball);
    // The triangles arrive after the collider was added and enabled, and must attach it without
    // any further call.
    SetSquare(mesh);
    EXPECT_TRUE(mesh.isAttached());
    Step(60);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);

    // The same square, lowered by one: the ball drops onto it.
    ASSERT_TRUE(mesh.SetTriangles({{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
                                  {0, 2, 1, 0, 3, 2}));
    Step(60);
    EXPECT_NEAR(ball.transform().position().y, -0.75f, 0.02f);
}

TEST_F(MeshColliderTest, BadTrianglesAreRefusedAndTheOldOnesKept) {
    struct Case {
        std::vector<std::uint32_t> indices;
        const char* message;
    };
    // Two indices are not a multiple of three; in the second list the highest valid index for
    // three vertices is 2.
    const Case cases[] = {
        {{0, 1}, "do not make whole triangles"},
        {{0, 1, 4}, "index 4 is past the 3 vertices"},
    };
    engine::Scenode& track = Node("track", {0, 0, 0});
    auto& mesh = track.AddComponent<engine::MeshCollider>();
    SetSquare(mesh);
    for (const Case& c : cases) {
        engine::Log::Capture log;
        ExpectedError expected(c.message);
        EXPECT_FALSE(mesh.SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, c.indices));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.message;
        // Six is the count from SetSquare; the refused lists hold two and three, so a partial
        // update would show.
        EXPECT_EQ(mesh.indices().size(), 6u);
        EXPECT_TRUE(mesh.isAttached());
    }
}

}  // namespace
