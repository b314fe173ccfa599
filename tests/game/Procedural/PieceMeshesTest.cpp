/*
 * Checks the generated chess piece meshes by measuring their vertices, then draws all six and
 * checks the picture. WidthAt and ReachAt take thin horizontal slices, which give the outlines to
 * compare and the marks of single pieces; the closed-solid tests rely on the shared mesh inspector
 * instead. kTypes and kNames run in parallel, so one index must mean the same piece in both. The
 * picture test uses that index for the place in the row and the tint, and again to predict the
 * pixels' colour.
 */
#include "game/Procedural/PieceMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "tests/engine/render/MeshChecks.h"
#include "tests/engine/render/RenderTestContext.h"

namespace {

using engine::Vec3;

constexpr std::array kTypes = {PieceTypes::Pawn,   PieceTypes::Rook,  PieceTypes::Knight,
                               PieceTypes::Bishop, PieceTypes::Queen, PieceTypes::King};
constexpr const char* kNames[] = {"Pawn", "Rook", "Knight", "Bishop", "Queen", "King"};
constexpr float kPi = std::numbers::pi_v<float>;

// How far the piece reaches from its axis in a thin slice at `height`.
float WidthAt(const engine::Mesh& mesh, float height) {
    float widest = 0.0f;
    for (const Vec3& v : mesh.vertices()) {
        // Only vertices count, in a slice 0.04 thick. The faces between them are not cut, so a
        // height with no vertex nearby gives 0.
        if (std::abs(v.y - height) <= 0.02f) {
            widest = std::max(widest, std::sqrt(v.x * v.x + v.z * v.z));
        }
    }
    return widest;
}

// Furthest reach along `direction` (horizontal, unit) in a slice at `height`, optionally only
// in a thin wedge around that direction.
float ReachAt(const engine::Mesh& mesh, float height, const Vec3& direction, float wedge = 1e9f) {
    // Starting from 0 means that a slice lying wholly on the other side of the axis gives 0, not a
    // negative reach.
    float reach = 0.0f;
    // The horizontal axis at right angles to `direction`; a vertex's dot product with it is its
    // distance off the line. Only the size is used, so either sign would do. The default wedge of
    // 1e9 lets the whole slice through.
    const Vec3 across = Vec3::Cross(Vec3::Up(), direction);
    for (const Vec3& v : mesh.vertices()) {
        if (std::abs(v.y - height) <= 0.02f && std::abs(Vec3::Dot(v, across)) <= wedge) {
            reach = std::max(reach, Vec3::Dot(v, direction));
        }
    }
    return reach;
}

TEST(PieceMeshesTest, EveryPieceIsAClosedSolidOneUnitTallOnTheOrigin) {
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        SCOPED_TRACE(kNames[i]);
        auto mesh = PieceMeshes::Build(kTypes[i]);
        engine::test::SolidReport report = engine::test::InspectSolid(*mesh);
        EXPECT_EQ(report.openEdges, 0);
        EXPECT_EQ(report.misorientedEdges, 0);
        EXPECT_GT(report.volume, 0.01f) << "faces point outward";
        const engine::Bounds& b = mesh->bounds();
        EXPECT_NEAR(b.Min().y, 0.0f, 1e-5f);
        EXPECT_NEAR(b.Max().y, 1.0f, 1e-5f);
        EXPECT_LE(b.size.x, 0.8f);
        EXPECT_LE(b.size.z, 0.8f);
        EXPECT_NEAR(b.center.x, 0.0f, 0.05f);
        EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    }
    // Compares the handles, not the contents: two calls must give the same mesh object.
    EXPECT_EQ(PieceMeshes::Shared(PieceTypes::Rook), PieceMeshes::Shared(PieceTypes::Rook));
}

// Smaller pieces are drawn with the coarser cuts: each must still be the same closed piece in
// the same place, with fewer vertices than the cut before it, the far cut at most half the full
// cut's (the software-rendered frame pays for each of them).
TEST(PieceMeshesTest, EachCoarserCutIsTheSameSolidAtAFractionOfTheVertices) {
    constexpr int kCoarserCuts = 2;
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        SCOPED_TRACE(kNames[i]);
        const auto& full = PieceMeshes::Shared(kTypes[i]);
        // The cuts form a chain through farDetail(): full, middle, far, then null. Vertex counts
        // are compared with the link before, starting from the full cut.
        const engine::Mesh* finer = full.get();
        for (int cut = 1; cut <= kCoarserCuts; ++cut) {
            SCOPED_TRACE(cut);
            ASSERT_NE(finer->farDetail(), nullptr);
            const engine::Mesh& coarser = *finer->farDetail();
            engine::test::SolidReport report = engine::test::InspectSolid(coarser);
            EXPECT_EQ(report.openEdges, 0);
            EXPECT_EQ(report.misorientedEdges, 0);
            EXPECT_GT(report.volume, 0.01f);
            EXPECT_EQ(coarser.subMeshCount(), full->subMeshCount()) << "the same materials fit";
            EXPECT_LT(coarser.vertices().size(), finer->vertices().size());
            // Size and centre are compared with the full cut, not the previous one, so small
            // shifts cannot add up along the chain.
            const engine::Bounds& a = coarser.bounds();
            const engine::Bounds& b = full->bounds();
            EXPECT_NEAR(a.size.x, b.size.x, 0.05f);
            EXPECT_NEAR(a.size.y, b.size.y, 1e-5f) << "one unit tall";
            EXPECT_NEAR(a.size.z, b.size.z, 0.05f);
            EXPECT_NEAR(a.center.x, b.center.x, 0.03f);
            EXPECT_NEAR(a.center.z, b.center.z, 0.03f);
            // After the last pass this points at the far cut, which the two checks after the loop
            // need.
            finer = &coarser;
        }
        EXPECT_EQ(finer->farDetail(), nullptr) << "the far cut is the last";
        EXPECT_LE(finer->vertices().size() * 2, full->vertices().size());
    }
}

TEST(PieceMeshesTest, NoTwoPiecesShareAnOutline) {
    // Widths from the foot to the top; two pieces differ where some slice differs by more than
    // a twentieth of their height.
    std::array<std::vector<float>, 6> outlines;
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        auto mesh = PieceMeshes::Build(kTypes[i]);
        // Slices are 0.04 thick and 0.03 apart, so neighbours overlap and no vertex between the
        // first and last height is missed. Every piece is sampled at the same heights, so the
        // outlines can be compared index by index.
        for (float h = 0.05f; h < 0.99f; h += 0.03f) {
            outlines[i].push_back(WidthAt(*mesh, h));
        }
    }
    for (std::size_t a = 0; a < kTypes.size(); ++a) {
        for (std::size_t b = a + 1; b < kTypes.size(); ++b) {
            float largest = 0.0f;
            for (std::size_t s = 0; s < outlines[a].size(); ++s) {
                // One clearly different slice is enough to tell a pair apart, so the largest
                // difference counts, not the average.
                largest = std::max(largest, std::abs(outlines[a][s] - outlines[b][s]));
            }
            EXPECT_GT(largest, 0.05f) << kNames[a] << " vs " << kNames[b];
        }
    }
}

TEST(PieceMeshesTest, EachPieceCarriesItsMark) {
    const Vec3 front(0, 0, 1), back(0, 0, -1), side(1, 0, 0);

    auto knight = PieceMeshes::Build(PieceTypes::Knight);
    EXPECT_GT(ReachAt(*knight, 0.65f, front), ReachAt(*knight, 0.65f, back) + 0.05f)
        << "the muzzle juts out toward +z";
    EXPECT_GT(ReachAt(*knight, 0.65f, front), ReachAt(*knight, 0.65f, side) + 0.1f)
        << "the head is narrow seen from the front";

    auto bishop = PieceMeshes::Build(PieceTypes::Bishop);
    float deepestCut = 0.0f, mitreRadius = 0.0f;
    // Stepping through the heights finds the slit wherever it lies in this band. Back and front
    // are measured in the same slice, within 0.015 of the centre line, so their difference is the
    // depth of the cut. With a mitre radius of 0.2 the cut would have to be deeper than 0.05.
    for (float h = 0.65f; h < 0.85f; h += 0.01f) {
        deepestCut = std::max(
            deepestCut, ReachAt(*bishop, h, back, 0.015f) - ReachAt(*bishop, h, front, 0.015f));
        mitreRadius = std::max(mitreRadius, WidthAt(*bishop, h));
    }
    EXPECT_GT(deepestCut, 0.25f * mitreRadius)
        << "on the mitre's front line the slit cuts a quarter of the way in";

    auto king = PieceMeshes::Build(PieceTypes::King);
    float armSpan = 0.0f, crossDepth = 0.0f;
    for (const Vec3& v : king->vertices()) {
        // Only the top tenth of the piece is measured, which keeps the body below out of both
        // spans.
        if (v.y > 0.9f) {
            armSpan = std::max(armSpan, std::abs(v.x));
            crossDepth = std::max(crossDepth, std::abs(v.z));
        }
    }
    EXPECT_GT(armSpan, 2.0f * crossDepth) << "the cross's arms reach sideways";

    // The rook's battlement: above the notches' floor the wall is broken by six gaps.
    auto rook = PieceMeshes::Build(PieceTypes::Rook);
    std::vector<float> angles;
    for (const Vec3& v : rook->vertices()) {
        // Vertices near the axis are left out: their angles say nothing about the wall and could
        // fill a gap.
        if (v.y > 0.97f && std::sqrt(v.x * v.x + v.z * v.z) > 0.1f) {
            angles.push_back(std::atan2(v.z, v.x) * 180.0f / kPi);
        }
    }
    std::sort(angles.begin(), angles.end());
    ASSERT_FALSE(angles.empty());
    // Repeating the first angle a full turn later closes the circle. With the first at -170 and
    // the last at 170, the added step is 190 - 170 = 20 degrees, a gap that would otherwise be
    // lost where atan2 jumps from 180 to -180.
    angles.push_back(angles.front() + 360.0f);
    int gaps = 0;
    for (std::size_t i = 1; i < angles.size(); ++i) {
        // The comparison adds 1 for a step of more than 15 degrees between neighbouring vertices
        // and 0 for a smaller one.
        gaps += angles[i] - angles[i - 1] > 15.0f;
    }
    EXPECT_EQ(gaps, 6);
}

std::string PicturePath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

// The six pieces in a row, lit and tinted, written to a PNG for people to look at.
class PiecePictureTest : public engine::test::RenderTestContext {
protected:
    PiecePictureTest() : RenderTestContext(960, 400) {}
};

TEST_F(PiecePictureTest, TheSixPiecesStandInARowInTheirTints) {
    const engine::Color tints[2] = {{0.95f, 0.92f, 0.85f, 1}, {0.85f, 0.15f, 0.12f, 1}};
    camera->transform().setPosition({0, 1.6f, -5.2f});
    camera->transform().LookAt({0, 0.45f, 0});
    camera->fieldOfView = 32.0f;
    camera->backgroundColor = {0.1f, 0.1f, 0.12f, 1};
    engine::Scenode& sun = world->CreateNode("Sun");
    sun.AddComponent<engine::Light>();
    sun.transform().setEulerAngles({45, 30, 0});
    auto material = engine::Material::Create("Standard");
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        // Centres the row on x = 0: index 0 stands at -2.625 and index 5 at 2.625.
        float x = (static_cast<float>(i) - 2.5f) * 1.05f;
        auto& piece = AddMesh(kNames[i], PieceMeshes::Shared(kTypes[i]), {material}, {x, 0, 0});
        // All six pieces share one material, so the tint goes into a block per renderer; set on
        // the material, it would colour the whole row alike.
        engine::MaterialPropertyBlock block;
        block.SetColor("_Tint", tints[i % 2]);
        piece.SetPropertyBlock(block);
    }
    // Side view first (faces to the left), then the three-quarter view that is checked.
    std::vector<engine::MeshRenderer*> pieces;
    engine::MeshRenderer::CollectActive(*world, pieces);
    for (engine::MeshRenderer* piece : pieces) {
        piece->transform().setEulerAngles({0, 270, 0});
    }
    Draw();
    EXPECT_TRUE(WritePng(PicturePath("gambit_pieces_side.png")));
    for (engine::MeshRenderer* piece : pieces) {
        piece->transform().setEulerAngles({0, 215, 0});
    }
    Draw();
    EXPECT_TRUE(WritePng(PicturePath("gambit_pieces.png")));

    // Each piece's column holds pixels of its own tint: the red ones red, the pale ones pale.
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        SCOPED_TRACE(kNames[i]);
        // This x must repeat the formula that placed the pieces. Only the screen x is kept,
        // because the loop below scans the full height.
        int column = static_cast<int>(
            camera->WorldToScreenPoint({(static_cast<float>(i) - 2.5f) * 1.05f, 0.4f, 0}).x);
        int red = 0, pale = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = column - 20; x <= column + 20; ++x) {
                engine::test::Rgba p = PixelAt(x, y);
                // A pixel of 200, 30, 25 counts as red, since green and blue are below 100, and
                // one of 200, 190, 170 counts as pale. The background is too dark to pass the red
                // threshold of either test.
                red += p.r > 120 && p.g < p.r / 2 && p.b < p.r / 2;
                pale += p.r > 120 && p.g > 110 && p.b > 100;
            }
        }
        bool isRed = i % 2 == 1;
        // The strip is 41 pixels wide, so 500 pixels are about twelve full rows of it. Fewer than
        // 100 of the other kind are tolerated.
        EXPECT_GT(isRed ? red : pale, 500);
        EXPECT_LT(isRed ? pale : red, 100);
    }
}

}  // namespace
