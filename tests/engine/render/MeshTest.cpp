/*
 * Checks the arithmetic a Mesh does on its own data: normals derived from triangle winding,
 * bounds, the layout of submesh indices, and the revision counter. Vertices go in first, then
 * triangles per submesh, and the tests call the Recalculate methods explicitly before reading
 * normals or bounds. Expected values are small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Compares by component, so a failure names the axis that is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// For a triangle a, b, c the expected direction is that of (b - a) x (c - a). In the first case
// that is (0,1,0) x (1,0,0) = (0,0,-1), and swapping two indices flips the sign.
TEST(MeshTest, NormalsComeFromTheTrianglesAroundEachVertex) {
    struct Case {
        const char* note;
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Vec3> normals;
    };
    // Component of a unit vector at 45 degrees. The ridge's faces point along (1,1,0) and
    // (-1,1,0); their sum on the shared edge has no x left and normalizes to straight up.
    const float r = std::sqrt(0.5f);
    const Case cases[] = {
        {"one triangle in the x-y plane, clockwise from -z: facing -z",
         {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
         {0, 1, 2},
         {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
        {"the same triangle wound the other way faces +z",
         {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
         {0, 2, 1},
         {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {"a ridge of two equal faces: the shared edge averages them, the outer corners do not",
         {{0, 0, 0}, {0, 0, 1}, {1, -1, 0}, {-1, -1, 0}},
         {0, 1, 2, 0, 3, 1},
         {{0, 1, 0}, {0, 1, 0}, {r, r, 0}, {-r, r, 0}}},
        {"a vertex no triangle uses points up; a bad index is ignored",
         {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {5, 5, 5}},
         {0, 1, 2, 0, 1, 9},
         {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Mesh mesh;
        mesh.SetVertices(c.vertices);
        mesh.SetTriangles(c.indices, 0);
        mesh.RecalculateNormals();
        // Stops here on a mismatch, because the loop indexes both arrays by the same i.
        ASSERT_EQ(mesh.normals().size(), c.normals.size());
        for (std::size_t i = 0; i < c.normals.size(); ++i) {
            ExpectNear(mesh.normals()[i], c.normals[i]);
        }
    }
}

// The ridge again, with one face in each submesh. Normals worked out per submesh would leave
// vertex 0 leaning to one side, at (r, r, 0) or (-r, r, 0).
TEST(MeshTest, NormalsAverageAcrossSubmeshesThatShareVertices) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, -1, 0}, {-1, -1, 0}});
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({0, 3, 1}, 1);
    mesh.RecalculateNormals();
    ExpectNear(mesh.normals()[0], {0, 1, 0});
}

TEST(MeshTest, BoundsEncloseTheVerticesExactly) {
    Mesh mesh;
    // With no vertices the box must collapse to zero size.
    mesh.RecalculateBounds();
    ExpectNear(mesh.bounds().size, {0, 0, 0});

    // The minimum takes each axis from a different vertex, so picking one whole vertex as the
    // corner would fail.
    mesh.SetVertices({{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}});
    mesh.RecalculateBounds();
    ExpectNear(mesh.bounds().Min(), {-1, -5, -7});
    ExpectNear(mesh.bounds().Max(), {4, 2, 6});
    ExpectNear(mesh.bounds().center, {1.5f, -1.5f, -0.5f});
}

TEST(MeshTest, SubmeshesFollowOneAnotherInTheCombinedIndexRange) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 2, 1, 3}, 0);
    mesh.SetTriangles({3, 2, 1}, 2);  // submesh 1 appears, empty
    ASSERT_EQ(mesh.subMeshCount(), 3);
    struct Expect {
        std::uint32_t start, count;
    };
    // An empty submesh has count 0 and starts where the next one does: 0 + 6 = 6, then 6 + 0 = 6.
    const Expect expected[] = {{0, 6}, {6, 0}, {6, 3}};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(mesh.GetIndexStart(s), expected[s].start) << s;
        EXPECT_EQ(mesh.GetIndexCount(s), expected[s].count) << s;
    }
    EXPECT_EQ(mesh.CombinedTriangles(), (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3, 3, 2, 1}));

    mesh.SetTriangles({1, 2, 3}, 0);  // a shorter first submesh moves the later ones down
    EXPECT_EQ(mesh.GetIndexStart(2), 3u);
    // Shrinking the count drops submeshes 1 and 2 with their indices, leaving the three of submesh
    // 0; asking for a dropped one throws.
    mesh.SetSubMeshCount(1);
    EXPECT_EQ(mesh.totalIndexCount(), 3u);
    EXPECT_THROW(mesh.GetTriangles(1), std::out_of_range);
}

// Revisions must strictly increase on each setter call, so a holder of an older number can tell
// that the mesh has changed.
TEST(MeshTest, EveryChangeBumpsTheRevisionAndIdsAreUnique) {
    Mesh a, b;
    EXPECT_NE(a.id(), b.id());
    auto before = a.revision();
    a.SetVertices({{0, 0, 0}});
    auto afterVertices = a.revision();
    a.SetTriangles({0, 0, 0});
    EXPECT_LT(before, afterVertices);
    EXPECT_LT(afterVertices, a.revision());
}

}  // namespace
}  // namespace engine
