/*
 * Builds small meshes with MeshBuilder and measures the result instead of comparing vertex lists.
 * The solid cases go through InspectSolid, which welds vertices by position and sums signed
 * tetrahedron volumes, so one pass checks closedness, winding and size. The other tests classify
 * normals by their y component and read the mesh bounds after moving part of a builder. Each test
 * fills its own builder and calls Build() last.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/render/MeshBuilder.h"
#include "tests/engine/render/MeshChecks.h"

namespace engine::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(MeshBuilderTest, PartsAreClosedOutwardFacingSolidsOfTheExpectedVolume) {
    struct Case {
        const char* note;
        std::function<void(MeshBuilder&)> build;
        float volume;
        // Relative: it is multiplied by the volume below, so 0.02 on the cylinder allows about
        // 0.126.
        float tolerance;
    };
    // Both outlines must outlive the cases, because the extrusion lambdas capture them by
    // reference.
    const std::vector<Vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // An L: a reflex corner the cap triangulation must not cut across.
    const std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Case cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.AddBox({1, 2, 3}, {1, 2, 3});
         },
         6.0f, 1e-4f},
        {"cylinder from a profile that starts and ends on the axis",
         [](MeshBuilder& b) {
             b.AddRevolution({{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 64);
         },
         2.0f * kPi, 0.02f},
        {"cone whose tip is a single vertex",
         [](MeshBuilder& b) {
             b.AddRevolution({{0, 0}, {1, 0}, {0, 3}}, 64);
         },
         kPi, 0.01f},
        {"sphere",
         [](MeshBuilder& b) {
             b.AddSphere({0, 5, 0}, 1.0f, 24, 48);
         },
         4.0f / 3.0f * kPi, 0.05f},
        {"extruded square", [&](MeshBuilder& b) { b.AddExtrusion(square, 0.5f); }, 4.0f, 1e-4f},
        {"extruded L", [&](MeshBuilder& b) { b.AddExtrusion(ell, 1.0f); }, 6.0f, 1e-4f},
        {"bevelled square: a thicker core with sloped rims",
         [&](MeshBuilder& b) { b.AddExtrusion(square, 0.5f, 0.1f); },
         4.0f + 2.0f * 0.1f * (1.8f * 1.8f + 4.0f + 1.8f * 2.0f) / 3.0f, 1e-3f},
    };
    // Expected volumes follow from the shapes. The round ones need slack, since flat facets only
    // approximate a curve. An extrusion depth counts to each side: the L has area 3 and depth 1,
    // giving 3 * 2 = 6. The bevel adds two frusta of height 0.1 between areas 4 and 1.8 * 1.8 =
    // 3.24, so 4 + 0.2 * 10.84 / 3, about 4.72.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        MeshBuilder builder;
        c.build(builder);
        auto mesh = builder.Build();
        SolidReport report = InspectSolid(*mesh);
        EXPECT_EQ(report.openEdges, 0);
        EXPECT_EQ(report.misorientedEdges, 0);
        EXPECT_NEAR(report.volume, c.volume, c.volume * c.tolerance);
        EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    }
}

TEST(MeshBuilderTest, SmoothWhereTheProfileBendsGentlyHardAtCorners) {
    MeshBuilder builder;
    // A cylinder: the rim corners turn 90 degrees, the side does not turn at all.
    builder.AddRevolution({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}}, 16);
    auto mesh = builder.Build();
    int sideNormals = 0, capNormals = 0, other = 0;
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
        const Vec3& n = mesh->normals()[i];
        // The two narrow bands leave a wide gap: a rim normal averaged between side and cap would
        // have y near 0.707 and land in other.
        if (std::abs(n.y) > 0.999f) {
            ++capNormals;
        } else if (std::abs(n.y) < 0.001f) {
            ++sideNormals;
        } else {
            ++other;
        }
    }
    EXPECT_EQ(other, 0) << "a hard rim keeps the side normals flat and the caps' straight";
    EXPECT_EQ(sideNormals, 3 * 16);  // both rims and the middle ring
    // Each cap has its own 16 rim vertices and one centre, separate from the side's vertices at
    // the same places.
    EXPECT_EQ(capNormals, 2 * 16 + 2);
}

TEST(MeshBuilderTest, TransformAndDeformMoveOnlyTheLaterParts) {
    MeshBuilder builder;
    builder.AddBox({}, {1, 1, 1});
    // The count before the second box is added is the index of that box's first vertex.
    int first = builder.vertexCount();
    builder.AddBox({}, {1, 1, 1});
    builder.Transform(first, Matrix4::TRS({10, 0, 0}, Quat::Identity(), {2, 2, 2}));
    // Runs on already transformed points: y spans -1 to 1 after the scaling, then 4 to 6. In the
    // other order the lift would be doubled too.
    builder.Deform(first, [](const Vec3& p) { return p + Vec3(0, 5, 0); });
    auto mesh = builder.Build();
    EXPECT_FLOAT_EQ(mesh->bounds().Min().x, -0.5f);
    // The second box is 2 wide around x = 10, so it ends at 11, while the first still sets the
    // minimum at -0.5.
    EXPECT_FLOAT_EQ(mesh->bounds().Max().x, 11.0f);
    EXPECT_FLOAT_EQ(mesh->bounds().Max().y, 6.0f);
}

}  // namespace
}  // namespace engine::test
