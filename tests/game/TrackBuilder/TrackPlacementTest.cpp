/*
 * Checks the two components that place objects along a track: one puts a single object on an inner
 * anchor, the other lines the track with evenly spaced copies. A test adds the component, which
 * brings a TrackInfo with it, then hands over the track, sets the template and spacing or index,
 * and calls Place or toggles the enabled state. The track node stands away from the origin because
 * the two differ there: distributed copies are shifted by its position, while an attached object
 * sits on the bare track point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TrackBuilderFixture.h"
#include "TrackTestTracks.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "game/TrackBuilder/TrackAttach.h"
#include "game/TrackBuilder/TrackDistribute.h"

using Brevane::TrackBuilder::TrackAttach;
using Brevane::TrackBuilder::TrackDistribute;
using Brevane::TrackBuilder::TrackInfo;
using engine::Quat;
using engine::Scenode;
using engine::Vec3;

namespace {

void ExpectNear(const Vec3& got, const Vec3& expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

// Straight segments along +x through the given anchor x values, at constant speed.
Brevane::TrackBuilder::Track AlongX(std::vector<float> anchors) {
    // The list must hold at least one anchor, since the first is read without a check.
    std::vector<Vec3> points{{anchors[0], 0, 0}};
    for (std::size_t i = 1; i < anchors.size(); ++i) {
        // Inner control points at the thirds keep the speed constant, so distance grows evenly
        // with time. Anchors 0 and 3 give points at 0, 1, 2 and 3.
        const float step = (anchors[i] - anchors[i - 1]) / 3.0f;
        points.emplace_back(anchors[i - 1] + step, 0.0f, 0.0f);
        points.emplace_back(anchors[i - 1] + step + step, 0.0f, 0.0f);
        points.emplace_back(anchors[i], 0.0f, 0.0f);
    }
    return TrackTestTracks::FromPoints(std::move(points));
}

}  // namespace

// Attachments and distributors on a track object of their own, away from the origin.
class TrackPlacementTest : public ::testing::Test {
protected:
    engine::World world;
    // Initialised from `world`, so it must stay declared after it.
    engine::Scenode& trackNode = world.CreateNode("Track");
    const Vec3 trackPosition{0, 2, 7};

    void SetUp() override { trackNode.transform().setPosition(trackPosition); }
    // Call this only after a placing component has been added, because the TrackInfo it brings is
    // used here without a null check.
    void UseTrack(Brevane::TrackBuilder::Track track) {
        trackNode.GetComponent<TrackInfo>()->Track =
            std::make_shared<Brevane::TrackBuilder::Track>(std::move(track));
    }
    static engine::Template Piece(const std::string& name) {
        engine::Template piece;
        piece.name = name;
        return piece;
    }
};

TEST_F(TrackPlacementTest, AddingEitherBehaviourAddsATrackInfo) {
    trackNode.AddComponent<TrackAttach>();
    trackNode.AddComponent<TrackDistribute>();
    std::vector<TrackInfo*> infos;
    // The search includes the node itself, so a second TrackInfo added by the second component
    // would be counted.
    trackNode.GetComponentsInChildren(infos);
    EXPECT_EQ(infos.size(), 1u);
}

TEST_F(TrackPlacementTest, AttachIndexIsKeptToTheInnerAnchors) {
    struct Case {
        const char* what;
        int segments;
        int index;
        int storedIndex;
        int anchor;  // -1: nothing placed
    };
    // Valid indices run from 1 to segments - 1, so three segments allow 1 and 2. With one segment
    // the upper limit is 0, and only the first limit that the index breaks is applied: 1 drops to
    // 0, while 0 is raised to 1 and stays there, although no such segment exists.
    const Case cases[] = {
        {"below 1 on three segments", 3, 0, 1, 1},
        {"past the end on three segments", 3, 7, 2, 2},
        {"inside", 3, 2, 2, 2},
        {"one segment: the upper limit 0 wins", 1, 1, 0, 0},
        {"one segment, below 1: names no segment, nothing placed", 1, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Scenode& node = world.CreateNode(c.what);
        auto& attach = node.AddComponent<TrackAttach>();
        std::vector<float> anchors;
        // A track of n segments has n + 1 anchors; three segments give 0, 4, 8 and 12.
        for (int i = 0; i <= c.segments; ++i) {
            anchors.push_back(4.0f * static_cast<float>(i));
        }
        node.GetComponent<TrackInfo>()->Track =
            std::make_shared<Brevane::TrackBuilder::Track>(AlongX(anchors));
        attach.ObjectPrefab = Piece("Gate");
        attach.Index = c.index;
        engine::Log::Capture log;
        attach.Place(false);

        // Place writes the limited index back into the component, even when nothing is placed.
        EXPECT_EQ(attach.Index, c.storedIndex);
        if (c.anchor < 0) {
            EXPECT_FALSE(attach.Object);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "names no segment"));
            continue;
        }
        ASSERT_TRUE(attach.Object);
        EXPECT_EQ(attach.Object->parent(), &node);
        // On the bare track point: the track object's position is not added.
        ExpectNear(attach.Object->transform().position(),
                   {4.0f * static_cast<float>(c.anchor), 0, 0});
        ExpectNear(attach.Object->transform().forward(), {1, 0, 0});
        ExpectNear(attach.Object->transform().up(), {0, 1, 0});
    }
}

TEST_F(TrackPlacementTest, AttachMovesItsObjectUnlessForced) {
    auto& attach = trackNode.AddComponent<TrackAttach>();
    UseTrack(AlongX({0, 4, 8}));
    attach.ObjectPrefab = Piece("Gate");
    attach.Place(false);
    Scenode* first = attach.Object.Get();
    ASSERT_NE(first, nullptr);

    // Each segment adds three points, so point 3 is the anchor at x = 4 that both segments share,
    // where the object was attached.
    trackNode.GetComponent<TrackInfo>()->Track->MovePoint(3, {4, 0, 3});
    attach.Place(false);
    EXPECT_EQ(attach.Object.Get(), first);
    // The node stands at (0, 2, 7), so adding its position would give (4, 2, 10) instead.
    ExpectNear(first->transform().position(), {4, 0, 3});

    // The reference is taken before the forced placement destroys the object. Afterwards it can
    // still report the object as missing, whereas `first` must no longer be dereferenced.
    const engine::Ref<Scenode> old(first);
    attach.Place(true);
    EXPECT_TRUE(old.IsMissing());
    ASSERT_TRUE(attach.Object);
    ExpectNear(attach.Object->transform().position(), {4, 0, 3});
    EXPECT_EQ(trackNode.childCount(), 1);
}

TEST_F(TrackPlacementTest, DistributorLinesAStraightTrack) {
    auto& distributor = trackNode.AddComponent<TrackDistribute>();
    UseTrack(AlongX({0, 10}));
    distributor.Prefab = Piece("Post");
    distributor.Place();

    // The default spacing of 1 over 10 units gives ten gaps and so eleven copies, with one on each
    // end.
    ASSERT_EQ(distributor.Objects.size(), 11u);
    for (std::size_t i = 0; i < distributor.Objects.size(); ++i) {
        SCOPED_TRACE(i);
        const Scenode& post = *distributor.Objects[i];
        EXPECT_EQ(post.parent(), &trackNode);
        ExpectNear(post.transform().position(), Vec3(static_cast<float>(i), 0, 0) + trackPosition);
        // The first and the last face along their single neighbour.
        ExpectNear(post.transform().forward(), {1, 0, 0});
        ExpectNear(post.transform().up(), {0, 1, 0});
    }
}

TEST_F(TrackPlacementTest, DistributorFacesAlongBothNeighbours) {
    auto& distributor = trackNode.AddComponent<TrackDistribute>();
    // A right-angle corner: the copy on the corner looks half-way between the two legs.
    UseTrack(TrackTestTracks::FromPoints(
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {3, 0, 2}, {3, 0, 3}}));
    distributor.Prefab = Piece("Post");
    // Each leg is 3 units long, so the copies land on the start, the corner and the end.
    distributor.Spacing = 3.0f;
    distributor.Place();

    ASSERT_EQ(distributor.Objects.size(), 3u);
    const Vec3 before = distributor.Objects[0]->transform().position();
    const Vec3 corner = distributor.Objects[1]->transform().position();
    const Vec3 after = distributor.Objects[2]->transform().position();
    ExpectNear(corner, Vec3(3, 0, 0) + trackPosition);
    // The neighbours are (3, 0, 3) apart, so the copy on the corner faces diagonally between +x
    // and +z.
    ExpectNear(distributor.Objects[1]->transform().forward(), (after - before).Normalized());
    EXPECT_NEAR(
        Vec3::Dot(distributor.Objects[1]->transform().forward(), Vec3(1, 0, 1).Normalized()), 1.0f,
        1e-3f);
}

TEST_F(TrackPlacementTest, DistributorWithoutSpacingLeavesItsCopies) {
    auto& distributor = trackNode.AddComponent<TrackDistribute>();
    UseTrack(AlongX({0, 10}));
    distributor.Prefab = Piece("Post");
    distributor.Place();
    // This copies the references, so the comparison below also notices copies that were replaced
    // by new ones, not just a changed count.
    const auto before = distributor.Objects;

    // A spacing that cannot advance along the track makes Place keep the existing copies rather
    // than clear them.
    for (float spacing : {0.0f, -1.0f}) {
        distributor.Spacing = spacing;
        distributor.Place();
        EXPECT_EQ(distributor.Objects, before);
        EXPECT_EQ(trackNode.childCount(), 11);
    }
}

TEST_F(TrackPlacementTest, DistributorFollowsItsEnabledState) {
    auto& distributor = trackNode.AddComponent<TrackDistribute>();
    UseTrack(AlongX({0, 10}));
    distributor.Prefab = Piece("Post");
    distributor.Spacing = 2.0f;
    // Switching off first makes the next call a real change of state, and that change alone must
    // create the copies, as Place is not called in this test.
    distributor.setEnabled(false);
    EXPECT_TRUE(distributor.Objects.empty());

    distributor.setEnabled(true);
    // 10 / 2 = 5 gaps, hence six copies.
    ASSERT_EQ(distributor.Objects.size(), 6u);
    const engine::Ref<Scenode> old(distributor.Objects[0].Get());

    // Deactivating the node works like disabling the component: the copies are destroyed at once,
    // not merely hidden, and activating it again makes new ones.
    trackNode.SetActive(false);
    EXPECT_TRUE(distributor.Objects.empty());
    EXPECT_TRUE(old.IsMissing());
    EXPECT_EQ(trackNode.childCount(), 0);

    trackNode.SetActive(true);
    EXPECT_EQ(distributor.Objects.size(), 6u);
    EXPECT_EQ(trackNode.childCount(), 6);
}
