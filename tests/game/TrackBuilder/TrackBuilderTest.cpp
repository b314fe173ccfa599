/*
 * Builds road meshes from small tracks and checks their rings, triangles, texture coordinates and
 * materials. The mesh tests follow one path: UseTrack attaches a track, the builder's fields are
 * set, UpdateTrackMesh rebuilds, and the mesh or material list is read back. Other tests pass
 * chosen records straight to GenerateFromProfile, where each record gives one ring. Vertices run
 * ring by ring in outline order, so with a three-point outline vertex 3 * ring + 1 lies on the
 * track itself; many index sums rely on this.
 */
#include "game/TrackBuilder/TrackBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "TrackBuilderFixture.h"
#include "TrackTestTracks.h"
#include "engine/core/Quat.h"
#include "engine/render/Material.h"
#include "game/TrackBuilder/Bezier.h"

using Brevane::TrackBuilder::Bezier;
using Brevane::TrackBuilder::MaterialViz;
using Brevane::TrackBuilder::PointInfo;
using Brevane::TrackBuilder::ProfileShape;
using engine::Vec3;

namespace {

// Three straight segments of 10 along +z; the middle one hidden.
Brevane::TrackBuilder::Track HiddenMiddle() {
    auto track = TrackTestTracks::StraightAlongZ({0, 10, 20, 30});
    track.ToggleSegmentStatus(1);
    return track;
}

// A wide arc in the x-z plane turning left at a curvature of about 1 / 20.
Brevane::TrackBuilder::Track Arc() {
    return TrackTestTracks::FromPoints(
        {{0, 0, 0}, {0, 0, 11}, {9, 0, 20}, {20, 0, 20}, {31, 0, 20}, {40, 0, 11}, {40, 0, 0}});
}

Vec3 Corner(const engine::Mesh& mesh, std::uint32_t index) {
    return mesh.vertices()[index];
}

// True when two corners share an index, so the triangle has no area and draws nothing; unused
// index room is filled with such triangles. The caller must leave i + 2 inside the list.
bool IsDegenerate(const std::vector<std::uint32_t>& t, std::size_t i) {
    return t[i] == t[i + 1] || t[i + 1] == t[i + 2] || t[i] == t[i + 2];
}

}  // namespace

class TrackBuilderTest : public TrackBuilderFixture {};

// An outline of n points over r rings gives n * r vertices and 6 * (n - 1) * (r - 1) indices, two
// triangles per quad. With the hidden middle that is 3 * 4 = 12 and 6 * 2 * 3 = 36: the index
// count still includes the hidden stretch.
TEST_F(TrackBuilderTest, CountsOfVerticesIndicesAndSubmeshes) {
    struct Case {
        const char* what;
        bool hiddenMiddle;          // else one straight segment
        std::vector<int> outlines;  // point count per Profiles entry, 0 = unset entry
        int rings;
        int vertices;
        std::vector<std::uint32_t> indexCounts;  // per submesh
    };
    const int road = ProfileShape::Road().Count();
    const Case cases[] = {
        {"one segment, one outline: the two end samples", false, {3}, 2, 6, {12}},
        {"hidden middle: the ends plus both sides of the gap", true, {3}, 4, 12, {36}},
        {"two outlines, one submesh each", false, {3, 4}, 2, 14, {12, 18}},
        {"an unset entry is skipped", false, {3, 0, 4}, 2, 14, {12, 18}},
        {"no outline: the built-in road",
         false,
         {},
         2,
         2 * road,
         {static_cast<std::uint32_t>(6 * (road - 1))}},
        {"only unset entries: the built-in road",
         true,
         {0},
         4,
         4 * road,
         {static_cast<std::uint32_t>(18 * (road - 1))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseTrack(c.hiddenMiddle ? HiddenMiddle() : TrackTestTracks::StraightAlongZ({0, 10}));
        // The same builder serves all the cases, so outlines left from the previous one must go
        // first.
        builder.Profiles.clear();
        for (int count : c.outlines) {
            builder.Profiles.push_back(count > 0 ? Flat(count) : nullptr);
        }
        builder.UpdateTrackMesh(Brevane::TrackBuilder::ForceHandling::None);

        EXPECT_EQ(mesh().vertexCount(), c.vertices);
        EXPECT_EQ(mesh().uv().size(), static_cast<std::size_t>(c.vertices));
        EXPECT_EQ(mesh().normals().size(), static_cast<std::size_t>(c.vertices));
        // Stops here on a mismatch, because the loop below indexes indexCounts by submesh.
        ASSERT_EQ(mesh().subMeshCount(), static_cast<int>(c.indexCounts.size()));
        // Submeshes lie back to back in the index buffer, so each must start at the sum of the
        // counts before it: for outlines of 3 and 4 points, at 0 and 12.
        std::uint32_t start = 0;
        for (int s = 0; s < mesh().subMeshCount(); ++s) {
            EXPECT_EQ(mesh().GetIndexStart(s), start);
            EXPECT_EQ(mesh().GetIndexCount(s), c.indexCounts[static_cast<std::size_t>(s)]);
            start += c.indexCounts[static_cast<std::size_t>(s)];
        }
        EXPECT_EQ(materials().size(), c.indexCounts.size());
        EXPECT_FALSE(builder.GenerationTime.isRunning());
    }
}

TEST_F(TrackBuilderTest, SurfaceEndsOneSampleShortOfTheLastAnchor) {
    UseTrack(Track(Vec3(1, 2, 3)));  // one segment, handles at a quarter and three quarters
    builder.Profiles = {Flat(3)};
    builder.UpdateTrackMesh(Brevane::TrackBuilder::ForceHandling::None);

    const auto p = track().GetPointsInSegment(0);
    ASSERT_EQ(mesh().vertexCount(), 6);
    EXPECT_EQ(mesh().vertices()[1], p[0]);  // outline point x = 0 sits on the track
    // Index 4 is the middle of the second ring. Samples are taken at k / 256 with k up to 255, so
    // the surface stops just before the anchor p[3].
    EXPECT_EQ(mesh().vertices()[4], Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], 255.0f / 256));
}

TEST_F(TrackBuilderTest, HiddenSegmentLeavesAGapAndADegenerateTail) {
    UseTrack(HiddenMiddle());
    builder.Profiles = {Flat(3), Flat(4)};
    // A coarse resolution makes the last sample easy to place: 7/8 of the final segment, at z = 20
    // + 8.75 = 28.75.
    builder.EvaluationResoluton = 8;
    builder.UpdateTrackMesh(Brevane::TrackBuilder::ForceHandling::None);

    // Rings: start, hidden start anchor (z 10), enabled end anchor (z 20), last sample.
    const int rings = 4, a = 3, b = 4;
    const float ringZ[] = {0.0f, 10.0f, 20.0f, 20.0f + 10.0f * 7 / 8};
    for (int i = 0; i < rings; ++i) {
        EXPECT_FLOAT_EQ(mesh().vertices()[static_cast<std::size_t>(i * a + 1)].z, ringZ[i]);
    }
    // Two quads of six indices each, so 12 per pair of rings and 36 for the three pairs.
    const std::size_t quadsPerRingPair = 6 * (a - 1);
    const auto& first = mesh().GetTriangles(0);
    ASSERT_EQ(first.size(), quadsPerRingPair * (rings - 1));
    // Looks at the triangles that have area and requires each to lie wholly before z = 10 or from
    // z = 20 on. Filler triangles are skipped, since they sit on vertex 0 and say nothing about
    // the gap.
    for (std::size_t i = 0; i + 2 < first.size(); i += 3) {
        if (IsDegenerate(first, i)) {
            continue;
        }
        float lowest = 1e9f, highest = -1e9f;
        for (std::size_t k = i; k < i + 3; ++k) {
            lowest = std::min(lowest, Corner(mesh(), first[k]).z);
            highest = std::max(highest, Corner(mesh(), first[k]).z);
        }
        EXPECT_TRUE(highest <= 10.0f || lowest >= 20.0f)
            << "triangle " << i / 3 << " spans " << lowest << ".." << highest;
    }
    // The hidden ring wrote nothing; the unwritten room is at the end, on the first vertex.
    for (std::size_t i = first.size() - quadsPerRingPair; i < first.size(); ++i) {
        EXPECT_EQ(first[i], 0u);
    }
    // The second outline's indices name its own vertices, after all of the first's.
    const auto& second = mesh().GetTriangles(1);
    // The first outline uses vertices 0 to 11, so the second starts at 12 and ends at 12 + 4 * 4 -
    // 1 = 27.
    const auto offset = static_cast<std::uint32_t>(rings * a);
    EXPECT_EQ(*std::min_element(second.begin(), second.end()), offset);
    EXPECT_EQ(*std::max_element(second.begin(), second.end()), offset + rings * b - 1);
    EXPECT_EQ(mesh().GetIndexStart(1), quadsPerRingPair * (rings - 1));
    // Unwritten room here holds 12 instead of 0, because the filler is shifted along with the real
    // indices. It must still name a vertex of this outline.
    for (std::size_t i = second.size() - 6 * (b - 1); i < second.size(); ++i) {
        EXPECT_EQ(second[i], offset);
    }
}

// The v coordinate is the distance travelled divided by UVInterval: 15 / 10 = 1.5 and 15 / 4 =
// 3.75. It is not wrapped at 1, so the texture repeats along the road.
TEST_F(TrackBuilderTest, TextureRunsAlongTheTrackByDistance) {
    struct Case {
        float uvInterval;
        int record;  // of EvaluateAll(4) on a straight segment 20 long
        float v;
    };
    const Case cases[] = {
        {10.0f, 0, 0.0f},  // the start
        {10.0f, 3, 1.5f},  // 15 units in
        {4.0f, 3, 3.75f},  // a shorter repeat
        {10.0f, 2, 1.0f},  // one repeat exactly
    };
    UseTrack(TrackTestTracks::StraightAlongZ({0, 20}));
    const auto profile = Flat(3);
    // Four records at 0, 5, 10 and 15 units. They go to the sweep without thinning, so a record's
    // number is also its ring's number.
    const std::vector<PointInfo> records = track().EvaluateAll(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.uvInterval << " record " << c.record);
        builder.UVInterval = c.uvInterval;
        const auto sweep = builder.GenerateFromProfile(*profile, records);
        for (int j = 0; j < profile->Count(); ++j) {
            // The 3 is the outline's point count: record 3, point 1 is entry 10. All points of a
            // ring share v, while u is copied from the outline.
            const auto& uv = sweep.uvs[static_cast<std::size_t>(c.record * 3 + j)];
            EXPECT_NEAR(uv.y, c.v, 1e-5f);
            EXPECT_EQ(uv.x, profile->UV[static_cast<std::size_t>(j)]);
        }
    }
}

TEST_F(TrackBuilderTest, OutlineTurnsWithTheTrackWithoutBanking) {
    struct Case {
        const char* what;
        Vec3 velocity;
        Vec3 across;  // where outline +x points
    };
    const Case cases[] = {
        {"along +z", {0, 0, 3}, {1, 0, 0}},
        {"along +x", {5, 0, 0}, {0, 0, -1}},
        {"climbing along -z", {0, 2, -2}, {-1, 0, 0}},
        {"standing still: along +z", {0, 0, 0}, {1, 0, 0}},
    };
    UseTrack(TrackTestTracks::StraightAlongZ({0, 10}));
    // The record below is made by hand rather than by EvaluateAll, so the track's own tables are
    // evaluated here before the sweep.
    track().EvaluateParameters(4, true);
    ProfileShape outline;
    // The first point measures the sideways axis, at twice its length, and the second measures the
    // up axis. Together they expose the ring's whole orientation.
    outline.Points = {{2, 0}, {0, 1}};
    outline.UV = {0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointInfo record;
        record.Position = {1, 2, 3};
        record.Velocity = c.velocity;
        record.Enabled = true;
        const std::vector<PointInfo> one{record};
        const auto sweep = builder.GenerateFromProfile(outline, one);
        // Halving undoes the outline's x of 2 and leaves a unit vector.
        const Vec3 across = (sweep.vertices[0] - record.Position) * 0.5f;
        EXPECT_NEAR(across.x, c.across.x, 1e-6f);
        EXPECT_NEAR(across.y, c.across.y, 1e-6f);
        EXPECT_NEAR(across.z, c.across.z, 1e-6f);
        // The outline's up stays as close to world up as the direction allows.
        const Vec3 up = sweep.vertices[1] - record.Position;
        // A zero velocity normalizes to the zero vector, which gives no direction; the expected
        // ring then faces +z.
        const Vec3 forward =
            c.velocity.Normalized() == Vec3() ? Vec3::Forward() : c.velocity.Normalized();
        EXPECT_NEAR(Vec3::Dot(up, forward), 0.0f, 1e-6f);
        // For a unit vector at right angles to forward, sqrt(1 - y * y) is the largest possible
        // dot product with world up. Climbing at 45 degrees, y * y is 0.5 and the value about
        // 0.707; any roll would make it smaller.
        EXPECT_NEAR(Vec3::Dot(up, Vec3::Up()), std::sqrt(1.0f - forward.y * forward.y), 1e-6f);
    }
}

TEST_F(TrackBuilderTest, FlatOutlineFacesUpAlongACurve) {
    UseTrack(Arc());
    builder.Profiles = {Flat(5)};
    // Closer rings put more triangles on the bend, where a wrong winding or twist would show.
    builder.MinimumSpacing = 0.5f;
    builder.UpdateTrackMesh(Brevane::TrackBuilder::ForceHandling::None);

    const auto& t = mesh().GetTriangles(0);
    ASSERT_GT(t.size(), 0u);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3 p = Corner(mesh(), t[i]), q = Corner(mesh(), t[i + 1]),
                   r = Corner(mesh(), t[i + 2]);
        // The cross product points up only for the expected corner order. The strict comparison
        // also rules out triangles without area, which holds because no segment of this track is
        // hidden.
        EXPECT_GT(Vec3::Cross(q - p, r - p).y, 0.0f) << "triangle " << i / 3;
    }
    for (const Vec3& normal : mesh().normals()) {
        EXPECT_NEAR(normal.y, 1.0f, 1e-5f);
    }
}

// A sample on a bend is kept once it is at least MinimumSpacing from the previous one, provided
// the bend exceeds MinimumCurvature. The arc turns at about 0.05, so a threshold of 0.01 keeps
// samples along it and 0.2 leaves just the two ends.
TEST_F(TrackBuilderTest, CurvesKeepASampleEveryMinimumSpacing) {
    struct Case {
        float minimumSpacing;
        float minimumCurvature;
        bool onlyEnds;  // the arc turns less than the threshold
    };
    const Case cases[] = {
        {1.0f, 0.01f, false},
        {2.0f, 0.01f, false},
        {5.0f, 0.01f, false},
        {2.0f, 0.2f, true},
    };
    UseTrack(Arc());
    const float longestStep = 40.0f / 256;  // a generous bound on one sample step
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "spacing " << c.minimumSpacing << " curvature " << c.minimumCurvature);
        builder.Profiles = {Flat(3)};
        builder.MinimumSpacing = c.minimumSpacing;
        builder.MinimumCurvature = c.minimumCurvature;
        // The curvature rule on its own; the deviation rule keeps sections of its own.
        builder.MaximumDeviation = std::numeric_limits<float>::infinity();
        builder.UpdateTrackMesh(Brevane::TrackBuilder::ForceHandling::None);

        std::vector<Vec3> centres;
        // Reads the middle vertex of each three-point ring, which recovers the kept track
        // positions from the mesh.
        for (int m = 1; m < mesh().vertexCount(); m += 3) {
            centres.push_back(mesh().vertices()[static_cast<std::size_t>(m)]);
        }
        if (c.onlyEnds) {
            EXPECT_EQ(centres.size(), 2u);
            continue;
        }
        ASSERT_GT(centres.size(), 3u);
        // Leaves out the last gap: the end sample is kept wherever it falls, so it may follow its
        // neighbour closely.
        for (std::size_t i = 1; i + 1 < centres.size(); ++i) {
            const float gap = Vec3::Distance(centres[i - 1], centres[i]);
            EXPECT_GE(gap, c.minimumSpacing);
            // The first sample at or past the spacing is kept, so a gap overshoots by less than
            // one sample step. With a spacing of 2 it lies between 2 and about 2.16.
            EXPECT_LT(gap, c.minimumSpacing + longestStep);
        }
    }
}

// Each outline that is set yields one material in order: its own, the road's if it has none, or
// the debug material of the chosen view. The built-in road used without outlines keeps its
// material even with a view chosen.
TEST_F(TrackBuilderTest, MaterialsPerSubmesh) {
    auto own = engine::Material::Create("Standard");
    auto other = engine::Material::Create("Unlit/Color");
    const auto& road = builder.DefaultProfile().Material;
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<engine::Material>> outlineMaterials;  // one per entry
        std::vector<bool> set;                                            // entry present
        MaterialViz viz;
        std::vector<std::string> expected;  // shader names, or "own", "other", "road"
    };
    const Case cases[] = {
        {"own materials, unset entry skipped",
         {own, nullptr, other},
         {true, false, true},
         MaterialViz::None,
         {"own", "other"}},
        {"an outline without a material gets the road's",
         {nullptr},
         {true},
         MaterialViz::None,
         {"road"}},
        {"checker everywhere",
         {own, other},
         {true, true},
         MaterialViz::Checker,
         {"TrackBuilder/Debug/Checker", "TrackBuilder/Debug/Checker"}},
        {"uv view", {own}, {true}, MaterialViz::UV, {"TrackBuilder/Debug/UV"}},
        {"normal view", {own}, {true}, MaterialViz::Normal, {"TrackBuilder/Debug/Normal"}},
        {"no outline: the road's own, whatever the view", {}, {}, MaterialViz::Checker, {"road"}},
    };
    UseTrack(TrackTestTracks::StraightAlongZ({0, 10}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        builder.Profiles.clear();
        // The two vectors run in parallel. An entry that is not set becomes a null outline, and
        // its material is not looked at.
        for (std::size_t i = 0; i < c.set.size(); ++i) {
            auto profile = c.set[i] ? Flat(3) : nullptr;
            if (profile) {
                profile->Material = c.outlineMaterials[i];
            }
            builder.Profiles.push_back(profile);
        }
        builder.Visualization = c.viz;
        builder.UpdateTrackMesh(Brevane::TrackBuilder::ForceHandling::None);

        ASSERT_EQ(materials().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const auto& got = materials()[i];
            ASSERT_NE(got, nullptr);
            // The three words stand for particular material objects and are compared by pointer;
            // other text is a shader name. A material with an equal shader but a different
            // identity would therefore fail for "own".
            if (c.expected[i] == "own") {
                EXPECT_EQ(got, own);
            } else if (c.expected[i] == "other") {
                EXPECT_EQ(got, other);
            } else if (c.expected[i] == "road") {
                EXPECT_EQ(got, road);
            } else {
                EXPECT_EQ(got->shader().name(), c.expected[i]);
            }
        }
    }
}

TEST_F(TrackBuilderTest, EveryBuildReplacesTheMesh) {
    UseTrack(TrackTestTracks::StraightAlongZ({0, 10}));
    builder.UpdateTrackMesh(Brevane::TrackBuilder::ForceHandling::None);
    const auto before = builder.GetMesh();
    // This is a copy, since auto drops the reference; comparing with it later reveals a rebuild
    // that wrote into the old mesh.
    const auto verticesBefore = before->vertices();
    // Point 3 is the end anchor of the single segment. Moving it from z = 10 to 20 makes the
    // second mesh longer, so the size check proves that the new track was used.
    track().MovePoint(3, {0, 0, 20});
    builder.UpdateTrackMesh(Brevane::TrackBuilder::ForceHandling::None);

    EXPECT_NE(builder.GetMesh(), before);
    EXPECT_EQ(before->vertices(), verticesBefore);
    EXPECT_GT(builder.GetMesh()->bounds().size.z, before->bounds().size.z);
}

TEST_F(TrackBuilderTest, OffsetTrianglesIsReadLazily) {
    std::vector<int> triangles{0, 1, 2};
    // Wraps the list without reading it, so the later change shows: 5 + 7 = 12 in the middle,
    // where an early copy would give 6. The list must outlive the sequence.
    auto offset = TrackBuilder::OffsetTriangles(5, triangles);
    triangles[1] = 7;  // after the sequence was made, before it is read
    EXPECT_EQ(std::vector<int>(offset.begin(), offset.end()), (std::vector<int>{5, 12, 7}));
}

TEST_F(TrackBuilderTest, OutlinesTooShortForAQuad) {
    UseTrack(TrackTestTracks::StraightAlongZ({0, 10}));
    const std::vector<PointInfo> records = track().EvaluateAll(4);
    struct Case {
        int points;
        std::size_t vertices;
    };
    // A quad needs two neighbouring outline points. One point over four records still leaves 4
    // vertices and coordinates, but no triangles; no points leave nothing.
    for (const Case c : {Case{0, 0}, Case{1, 4}}) {
        SCOPED_TRACE(c.points);
        const auto sweep = builder.GenerateFromProfile(*Flat(c.points), records);
        EXPECT_EQ(sweep.vertices.size(), c.vertices);
        EXPECT_EQ(sweep.uvs.size(), c.vertices);
        EXPECT_TRUE(sweep.triangles.empty());
    }
}
