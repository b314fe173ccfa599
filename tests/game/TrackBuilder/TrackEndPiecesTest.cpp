/*
 * Builds a mesh from a two-bend track and checks the objects that go with it: start and end
 * pieces, caps around hidden segments, and the copy that baking makes. Tests set switches and
 * templates on the builder, call Build, then look at the scene under the track node; a changed
 * setting is followed by another build before it is checked. Track points are local, so expected
 * world positions add the node's position. The bake tests compare the copy with what the builder
 * had placed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TrackBuilderFixture.h"
#include "TrackTestTracks.h"
#include "engine/core/Quat.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/TrackBuilder/Bezier.h"
#include "game/TrackBuilder/TrackAttach.h"
#include "game/TrackBuilder/TrackDistribute.h"

using Brevane::TrackBuilder::Bezier;
using Brevane::TrackBuilder::ForceHandling;
using Brevane::TrackBuilder::TrackAttach;
using Brevane::TrackBuilder::TrackDistribute;
using engine::Quat;
using engine::Scenode;
using engine::Vec3;

namespace {

// Two curved segments, so that the end tangents are not along an axis.
Brevane::TrackBuilder::Track TwoBends() {
    return TrackTestTracks::FromPoints(
        {{0, 0, 0}, {2, 0, 3}, {4, 0, 6}, {4, 0, 10}, {4, 1, 14}, {8, 1, 16}, {12, 1, 17}});
}

void ExpectNear(const Vec3& got, const Vec3& expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

// Rotations compared by where they turn the forward axis and the up axis.
void ExpectFacing(const Scenode& piece, const Vec3& direction) {
    const Quat expected = Quat::LookRotation(direction.Normalized());
    // q and -q are the same rotation, so comparing quaternion components could fail for equal
    // facings. Two perpendicular axes fix the rotation, roll included.
    ExpectNear(piece.transform().forward(), expected * Vec3::Forward());
    ExpectNear(piece.transform().up(), expected * Vec3::Up());
}

}  // namespace

// Puts the track node away from the origin so that a forgotten local-to-world step shows, and
// gives the builder all four templates. The snapping switches are left to the tests.
class TrackEndPiecesTest : public TrackBuilderFixture {
protected:
    const Vec3 builderPosition{5, 1, -3};

    void SetUp() override {
        trackNode.transform().setPosition(builderPosition);
        UseTrack(TwoBends());
        builder.StartPrefab = Piece("Start");
        builder.EndingPrefab = Piece("Ending");
        builder.HiddenSegmentStartPrefab = Piece("CapIn");
        builder.HiddenSegmentEndPrefab = Piece("CapOut");
    }
    void Build(ForceHandling force = ForceHandling::None) { builder.UpdateTrackMesh(force); }
};

TEST_F(TrackEndPiecesTest, StartPieceSitsOnTheFirstAnchorFacingAlongTheTrack) {
    builder.EnableStartSnapping = true;
    Build();

    const auto pieces = CopiesOf(trackNode, "Start");
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0], builder.StartPiece());
    const auto p = track().GetPointsInSegment(0);
    ExpectNear(pieces[0]->transform().position(), p[0] + builderPosition);
    // The piece faces along the first handle, (2, 0, 3), which is the direction of the curve at t
    // = 0.
    ExpectFacing(*pieces[0], p[1] - p[0]);
}

TEST_F(TrackEndPiecesTest, RebuildMovesTheStartPieceAndForceReplacesIt) {
    builder.EnableStartSnapping = true;
    Build();
    Scenode* first = builder.StartPiece();
    // Moving anchor 0 carries point 1 along, so the track's direction at the start stays and only
    // the position changes.
    track().MovePoint(0, {1, 0, -2});
    Build();

    EXPECT_EQ(builder.StartPiece(), first);
    ExpectNear(first->transform().position(), Vec3(1, 0, -2) + builderPosition);

    // The reference is taken before the forced build, because first points at a destroyed object
    // afterwards. The Ref can still be asked and reports it missing.
    const engine::Ref<Scenode> old(first);
    Build(ForceHandling::Start);
    EXPECT_TRUE(old.IsMissing());
    ASSERT_NE(builder.StartPiece(), nullptr);
    EXPECT_EQ(CopiesOf(trackNode, "Start").size(), 1u);
    ExpectNear(builder.StartPiece()->transform().position(), Vec3(1, 0, -2) + builderPosition);
}

TEST_F(TrackEndPiecesTest, WhereTheEndPieceSits) {
    struct Case {
        const char* what;
        bool lastHidden;
    };
    for (const Case c : {Case{"last segment shown: one sample short of the last anchor", false},
                         Case{"last segment hidden: on the last anchor", true}}) {
        SCOPED_TRACE(c.what);
        // The cases share one builder, so each begins with a new track whose segments are on
        // again. The piece of the first pass is still there, and the count below shows that the
        // second build leaves just one.
        UseTrack(TwoBends());
        if (c.lastHidden) {
            track().ToggleSegmentStatus(1);
        }
        builder.EnableEndingSnapping = true;
        builder.EvaluationResoluton = 16;
        Build();

        const auto p = track().GetPointsInSegment(1);
        // With 16 samples per segment the last sample of a shown segment is at 15 / 16 = 0.9375,
        // because the sampling stops before the closing anchor. A hidden segment has its end point
        // recorded, so t is 1.
        const float t = c.lastHidden ? 1.0f : 15.0f / 16;
        ASSERT_NE(builder.EndingPiece(), nullptr);
        EXPECT_EQ(CopiesOf(trackNode, "Ending").size(), 1u);
        ExpectNear(builder.EndingPiece()->transform().position(),
                   Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], t) + builderPosition);
        ExpectFacing(*builder.EndingPiece(), Bezier::EvaluateVelocity(p[0], p[1], p[2], p[3], t));
    }
}

TEST_F(TrackEndPiecesTest, SwitchingSnappingOffRemovesThePiece) {
    builder.EnableStartSnapping = true;
    builder.EnableEndingSnapping = true;
    Build();
    ASSERT_NE(builder.EndingPiece(), nullptr);

    builder.EnableEndingSnapping = false;
    Build();
    EXPECT_EQ(builder.EndingPiece(), nullptr);
    EXPECT_TRUE(CopiesOf(trackNode, "Ending").empty());
    EXPECT_NE(builder.StartPiece(), nullptr);

    // A piece whose template is unset is left where it is, and goes once snapping is off.
    builder.StartPrefab.reset();
    Build();
    EXPECT_NE(builder.StartPiece(), nullptr);
    builder.EnableStartSnapping = false;
    Build();
    EXPECT_TRUE(CopiesOf(trackNode, "Start").empty());
}

TEST_F(TrackEndPiecesTest, CapsAtBothEndsOfAHiddenSegment) {
    builder.EnableHiddenSegmentEndsSnapping = true;
    track().ToggleSegmentStatus(1);
    Build();

    const auto p = track().GetPointsInSegment(1);
    const auto caps = builder.HiddenSegmentParts();
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_EQ(caps[0]->name(), "CapIn(Clone)");
    EXPECT_EQ(caps[0]->parent(), &trackNode);
    ExpectNear(caps[0]->transform().position(), p[0] + builderPosition);
    ExpectFacing(*caps[0], p[1] - p[0]);
    EXPECT_EQ(caps[1]->name(), "CapOut(Clone)");
    ExpectNear(caps[1]->transform().position(), p[3] + builderPosition);
    // Both caps face the way the track runs: the first along (0, 1, 4) into the gap, the second
    // along (4, 0, 1) out of it.
    ExpectFacing(*caps[1], p[3] - p[2]);

    // Rebuilding replaces the caps; unhiding the segment leaves none.
    const engine::Ref<Scenode> old(caps[0]);
    Build();
    EXPECT_TRUE(old.IsMissing());
    EXPECT_EQ(builder.HiddenSegmentParts().size(), 2u);
    track().ToggleSegmentStatus(1);
    Build();
    EXPECT_TRUE(builder.HiddenSegmentParts().empty());
    EXPECT_TRUE(CopiesOf(trackNode, "CapIn").empty());
}

TEST_F(TrackEndPiecesTest, CapsOffRemovesThemAndPlacesNone) {
    track().ToggleSegmentStatus(0);
    builder.EnableHiddenSegmentEndsSnapping = true;
    Build();
    ASSERT_EQ(builder.HiddenSegmentParts().size(), 2u);

    builder.EnableHiddenSegmentEndsSnapping = false;
    // Segment 0 is still hidden here, so the caps go because of the switch and not because the gap
    // has closed.
    Build();
    EXPECT_TRUE(builder.HiddenSegmentParts().empty());
    EXPECT_TRUE(CopiesOf(trackNode, "CapIn").empty());
    EXPECT_TRUE(CopiesOf(trackNode, "CapOut").empty());
}

class TrackBakeTest : public TrackEndPiecesTest {
protected:
    // The distributor sits on the track node and has to be added before Build, which fills its
    // Objects.
    TrackDistribute& AddDistributor(const std::string& name, float spacing) {
        auto& distributor = trackNode.AddComponent<TrackDistribute>();
        distributor.Spacing = spacing;
        distributor.Prefab = Piece(name);
        return distributor;
    }
    // Follows child order, which lets the caller compare by index with the positions noted from
    // Objects.
    static std::vector<Vec3> WorldPositions(const Scenode& parent) {
        std::vector<Vec3> positions;
        for (const Scenode* child : parent.children()) {
            positions.push_back(child->transform().position());
        }
        return positions;
    }
};

TEST_F(TrackBakeTest, BakedCopyAtTheOriginHoldsTheSurfaceAndThePlacedObjects) {
    // At the origin local and world positions are the same, so the checks below can use exact
    // equality.
    trackNode.transform().setPosition({});
    builder.BakeFileName = "Baked";
    builder.GenerateCollider = true;
    builder.EnableEndingSnapping = true;
    auto& posts = AddDistributor("Post", 2.0f);
    auto& lamps = AddDistributor("Lamp", 5.0f);
    Build();
    // Both counts are read before baking, so they do not depend on what baking does to the lists.
    const std::size_t postCount = posts.Objects.size();
    const std::size_t lampCount = lamps.Objects.size();
    ASSERT_GT(postCount, 3u);

    Scenode& root = builder.InstantiateBakedTrack();

    EXPECT_EQ(root.name(), "Baked");
    EXPECT_EQ(root.transform().position(), Vec3());
    EXPECT_FALSE(trackNode.activeInHierarchy());
    Scenode* meshNode = root.Find("Mesh");
    ASSERT_NE(meshNode, nullptr);
    EXPECT_EQ(meshNode->GetComponent<engine::MeshFilter>()->mesh(), builder.GetMesh());
    EXPECT_EQ(meshNode->GetComponent<engine::MeshRenderer>()->sharedMaterials(), materials());
    auto* collider = meshNode->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->vertices(), builder.GetMesh()->vertices());
    EXPECT_FALSE(collider->indices().empty());
    // Groups are named after the templates and keep their objects after the builder went off.
    ASSERT_NE(root.Find("Post"), nullptr);
    ASSERT_NE(root.Find("Lamp"), nullptr);
    EXPECT_EQ(root.Find("Post")->childCount(), static_cast<int>(postCount));
    EXPECT_EQ(root.Find("Lamp")->childCount(), static_cast<int>(lampCount));
    // No TrackAttach was added and start snapping was not switched on, so neither the group nor
    // the piece may appear.
    EXPECT_EQ(root.Find("AttachedObjects"), nullptr);
    EXPECT_EQ(root.Find("Start(Clone)"), nullptr);
    ASSERT_NE(root.Find("Ending(Clone)"), nullptr);
    EXPECT_EQ(root.Find("Ending(Clone)")->transform().position(),
              builder.EndingPiece()->transform().position());
    // The builder's own end piece stays with it.
    EXPECT_EQ(builder.EndingPiece()->parent(), &trackNode);
    auto* info = root.GetComponent<Brevane::TrackBuilder::TrackInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Track, trackNode.GetComponent<Brevane::TrackBuilder::TrackInfo>()->Track);
}

TEST_F(TrackBakeTest, CollidersOnlyWhenAskedAndTheMeshIsShared) {
    Build();
    Scenode& root = builder.InstantiateBakedTrack();
    // GenerateCollider is left alone in this test, and its default leaves the collider out.
    EXPECT_EQ(root.Find("Mesh")->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(root.Find("Mesh")->GetComponent<engine::MeshFilter>()->mesh(), builder.GetMesh());
}

TEST_F(TrackBakeTest, BakedCopyAwayFromTheOriginLooksLikeTheBuilder) {
    auto& posts = AddDistributor("Post", 3.0f);
    auto& attach = trackNode.AddComponent<TrackAttach>();
    attach.ObjectPrefab = Piece("Gate");
    attach.Place(false);
    builder.EnableStartSnapping = true;
    builder.EnableEndingSnapping = true;
    Build();
    std::vector<Vec3> postPositions;
    for (const auto& post : posts.Objects) {
        postPositions.push_back(post->transform().position());
    }
    // The gate sits at its bare track point, without the node's position, while the start piece is
    // already in world space. That is why only the gate gets builderPosition added further down.
    const Vec3 gate = attach.Object->transform().position();
    const Vec3 start = builder.StartPiece()->transform().position();

    Scenode& root = builder.InstantiateBakedTrack();

    EXPECT_EQ(root.transform().position(), builderPosition);
    // The mesh node has the same world position as the root, so its own offset is zero. Adding the
    // position on both levels would shift the track twice.
    EXPECT_EQ(root.Find("Mesh")->transform().position(), builderPosition);
    const auto baked = WorldPositions(*root.Find("Post"));
    ASSERT_EQ(baked.size(), postPositions.size());
    for (std::size_t i = 0; i < baked.size(); ++i) {
        ExpectNear(baked[i], postPositions[i]);
    }
    ExpectNear(root.Find("Start(Clone)")->transform().position(), start);
    // The attachment was placed on the bare track point; the copy brings it onto the surface.
    ASSERT_EQ(root.Find("AttachedObjects")->childCount(), 1);
    ExpectNear(root.Find("AttachedObjects")->GetChild(0)->transform().position(),
               gate + builderPosition);
    // Baked objects are no longer the builder's: destroying it leaves them.
    world.DestroyImmediate(trackNode);
    EXPECT_EQ(root.Find("Post")->childCount(), static_cast<int>(postPositions.size()));
    EXPECT_EQ(root.Find("AttachedObjects")->childCount(), 1);
}
