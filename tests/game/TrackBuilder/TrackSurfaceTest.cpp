#include "game/TrackBuilder/TrackSurface.h"

#include <gtest/gtest.h>

#include "TrackTestTracks.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/TrackBuilder/TrackInfo.h"
#include "support/WorldFixture.h"

using Brevane::TrackBuilder::Track;
using Brevane::TrackBuilder::TrackBuilderSettings;
using Brevane::TrackBuilder::TrackInfo;
using Brevane::TrackBuilder::TrackSurface;
using engine::Scenode;
using engine::Vec3;

namespace {

// A level the way the composition makes one: a track object whose surface was generated once.
engine::Template Level(const Track& track, const TrackBuilderSettings& settings) {
    engine::Template level;
    level.name = "Level";
    const TrackSurface surface = TrackSurface::Generate(track, settings);
    level.build = [track, surface](Scenode& root) {
        Scenode& trackNode = root.world().CreateNode("Track", &root);
        trackNode.AddComponent<TrackInfo>().Track = std::make_shared<Track>(track);
        surface.AddTo(trackNode);
    };
    return level;
}

}  // namespace

class TrackSurfaceTest : public ::testing::Test, public WorldFixture {
protected:
    // A ball let go at `from`: its height after two seconds.
    float HeightAfterDrop(const Vec3& from) {
        Scenode& ball = world.CreateNode("Ball");
        ball.transform().setPosition(from);
        ball.AddComponent<engine::RigidBody>();
        ball.AddComponent<engine::SphereCollider>().setRadius(0.25f);
        Frames(120);
        const float y = ball.transform().position().y;
        world.DestroyImmediate(ball);
        return y;
    }
};

TEST_F(TrackSurfaceTest, EveryCopyOfTheLevelShowsTheSameRoad) {
    const Track track = TrackTestTracks::StraightAlongZ({0, 20, 40});
    const engine::Template level = Level(track, {});
    Scenode& first = world.Instantiate(level);
    Scenode& second = world.Instantiate(level);

    auto* filter = first.Find("Track")->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->mesh(), nullptr);
    EXPECT_GT(filter->mesh()->vertexCount(), 0);
    EXPECT_EQ(second.Find("Track")->GetComponent<engine::MeshFilter>()->mesh(), filter->mesh());
    // Without profiles the level gets the built-in road on its own lit, lane-marked material.
    const auto& materials =
        first.Find("Track")->GetComponent<engine::MeshRenderer>()->sharedMaterials();
    ASSERT_EQ(materials.size(), 1u);
    ASSERT_NE(materials[0], nullptr);
    EXPECT_EQ(materials[0]->shader().name(), "Road");
    EXPECT_EQ(filter->mesh()->subMeshCount(), 1);
    // About 4 units of deck, kerbs a little wider, lying on the track line.
    const engine::Bounds& bounds = filter->mesh()->bounds();
    EXPECT_GT(bounds.size.x, 4.0f);
    EXPECT_LT(bounds.size.x, 5.0f);
    EXPECT_NEAR(bounds.Min().y, 0.0f, 1e-5f);
}

TEST_F(TrackSurfaceTest, PiecesStandOnTheRoadAndFallThroughItsGaps) {
    Track track = TrackTestTracks::StraightAlongZ({0, 10, 20, 30});
    track.ToggleSegmentStatus(1);
    Scenode& level = world.Instantiate(Level(track, {}));
    auto* collider = level.Find("Track")->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // The unused tail of the index list (one vertex named three times) is left out.
    const auto& mesh = *level.Find("Track")->GetComponent<engine::MeshFilter>()->mesh();
    EXPECT_LT(collider->indices().size(), mesh.totalIndexCount());
    EXPECT_EQ(collider->vertices(), mesh.vertices());

    struct Case {
        const char* what;
        Vec3 from;
        bool rests;
    };
    const Case cases[] = {
        {"on the deck of the first segment", {0, 2, 5}, true},
        {"on the deck after the gap", {1, 2, 25}, true},
        {"over the hidden segment", {0, 2, 15}, false},
        {"beside the road", {4, 2, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float y = HeightAfterDrop(c.from);
        if (c.rests) {
            EXPECT_NEAR(y, 0.25f, 0.05f);
        } else {
            EXPECT_LT(y, -1.0f);
        }
    }
}

TEST_F(TrackSurfaceTest, SettingsShapeTheSurface) {
    TrackBuilderSettings settings;
    auto flat = std::make_shared<Brevane::TrackBuilder::ProfileShape>();
    flat->Points = {{-1, 0}, {1, 0}};
    flat->UV = {0, 1};
    settings.Profiles = {flat, nullptr, flat};
    settings.EvaluationResoluton = 8;
    settings.Visualization = Brevane::TrackBuilder::MaterialViz::Checker;
    const TrackSurface surface =
        TrackSurface::Generate(TrackTestTracks::StraightAlongZ({0, 10}), settings);

    EXPECT_EQ(surface.mesh()->subMeshCount(), 2);
    EXPECT_EQ(surface.mesh()->vertexCount(), 2 * 2 * 2);
    ASSERT_EQ(surface.materials().size(), 2u);
    EXPECT_EQ(surface.materials()[1]->shader().name(), "TrackBuilder/Debug/Checker");
    // The last ring is one sample of eight short of the end.
    EXPECT_FLOAT_EQ(surface.mesh()->bounds().Max().z, 10.0f * 7 / 8);
}

namespace {

// Named empty templates for the objects placed around a surface.
struct Markers {
    const engine::Template* Find(const std::string& name) const {
        for (const engine::Template& marker : all) {
            if (marker.name == name) {
                return &marker;
            }
        }
        return nullptr;
    }
    TrackBuilderSettings::PrefabLookup lookup() const {
        return [this](const std::string& name) { return Find(name); };
    }
    Markers() {
        for (const char* name : {"gate", "arch", "capIn", "capOut", "post", "flag"}) {
            all.emplace_back().name = name;
        }
    }
    std::vector<engine::Template> all;
};

// A straight track 0..20 along +z with its last segment hidden, every kind of object named.
TrackBuilderSettings EveryObject() {
    TrackBuilderSettings settings;
    settings.StartPrefab = "gate";
    settings.EndingPrefab = "arch";
    settings.HiddenSegmentStartPrefab = "capIn";
    settings.HiddenSegmentEndPrefab = "capOut";
    settings.Distributors = {{"post", 5.0f}};
    settings.Attachments = {{"flag", 1}};
    return settings;
}

Track HalfHidden() {
    Track track = TrackTestTracks::StraightAlongZ({0, 10, 20});
    track.ToggleSegmentStatus(1);
    return track;
}

}  // namespace

TEST_F(TrackSurfaceTest, KeepsWhatTheBuilderPlacedAroundTheSurface) {
    Markers markers;
    const TrackSurface surface =
        TrackSurface::Generate(HalfHidden(), EveryObject(), markers.lookup());
    // columns: template, where it stands (the track runs along +z, so every object faces +z)
    struct Case {
        const char* prefab;
        float z;
    } expected[] = {
        {"gate", 0}, {"arch", 20}, {"capIn", 10}, {"capOut", 20}, {"post", 0},
        {"post", 5}, {"post", 10}, {"post", 15},  {"post", 20},   {"flag", 10},
    };
    ASSERT_EQ(surface.placed().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& placed = surface.placed()[i];
        EXPECT_EQ(placed.prefab.name, expected[i].prefab) << i;
        EXPECT_NEAR(placed.position.x, 0.0f, 1e-4f) << i;
        EXPECT_NEAR(placed.position.z, expected[i].z, 1e-3f) << expected[i].prefab << " " << i;
        EXPECT_LT(engine::Quat::Angle(placed.rotation, engine::Quat::Identity()), 0.1f) << i;
    }
}

TEST_F(TrackSurfaceTest, EveryCopyOfTheLevelMakesItsOwnPlacedObjects) {
    Markers markers;
    const Track track = HalfHidden();
    engine::Template level;
    level.name = "Level";
    const TrackSurface surface = TrackSurface::Generate(track, EveryObject(), markers.lookup());
    level.build = [surface](Scenode& root) {
        surface.AddTo(root.world().CreateNode("Track", &root));
    };
    Scenode& first = world.Instantiate(level, {100, 0, 0}, {});
    Scenode& second = world.Instantiate(level);
    Scenode& firstTrack = *first.Find("Track");
    ASSERT_EQ(firstTrack.childCount(), 10);
    EXPECT_EQ(firstTrack.GetChild(0)->name(), "gate(Clone)");
    EXPECT_EQ(firstTrack.GetChild(9)->name(), "flag(Clone)");
    // Placed relative to the track object: the first level stands 100 units to the side.
    EXPECT_NEAR(firstTrack.GetChild(1)->transform().position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(firstTrack.GetChild(1)->transform().position().z, 20.0f, 1e-3f);
    world.DestroyImmediate(first);
    EXPECT_EQ(second.Find("Track")->childCount(), 10) << "the copies share nothing";
}

TEST_F(TrackSurfaceTest, NamesWithoutATemplatePlaceNothing) {
    Markers markers;
    TrackBuilderSettings settings = EveryObject();
    settings.StartPrefab = "tower";
    settings.Distributors = {{"lamp", 5.0f}};
    const TrackSurface known = TrackSurface::Generate(HalfHidden(), settings, markers.lookup());
    EXPECT_EQ(known.placed().size(), 4u) << "the end piece, the two caps and the attachment";
    const TrackSurface unknown = TrackSurface::Generate(HalfHidden(), settings);
    EXPECT_TRUE(unknown.placed().empty()) << "no lookup knows no names";
}

// The bound the level reader holds surfaces to must never be below what the builder makes, or
// a level could pass and still build a surface past the limit; and it must see the thinning,
// or every ordinary level would be counted as if each sample were kept.
TEST(TrackSurfaceVertexBound, IsNeverBelowTheBuiltSurfaceAndCountsOnlyKeptSamples) {
    struct Case {
        const char* note;
        Track track;
        float minimumSpacing;
        int resolution;
        bool twoOutlines;
    };
    Track hidden = TrackTestTracks::Random(5, 11);
    hidden.ToggleSegmentStatus(1);
    hidden.ToggleSegmentStatus(3);
    const Case cases[] = {
        {"straight, default thinning", TrackTestTracks::StraightAlongZ({0, 20, 40}), 2.0f, 256,
         false},
        {"curvy, no spacing: every sample kept", TrackTestTracks::Random(4, 3), 0.0f, 64, false},
        {"curvy, dense spacing", TrackTestTracks::Random(6, 5), 0.05f, 128, true},
        {"hidden segments force samples", hidden, 0.5f, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        TrackBuilderSettings settings;
        settings.MinimumCurvature = 0.0f;
        settings.MinimumSpacing = c.minimumSpacing;
        settings.EvaluationResoluton = c.resolution;
        if (c.twoOutlines) {
            auto road = std::make_shared<Brevane::TrackBuilder::ProfileShape>(
                Brevane::TrackBuilder::ProfileShape::Road());
            settings.Profiles = {road, road};
        }
        const int built = TrackSurface::Generate(c.track, settings).mesh()->vertexCount();
        const long bound =
            settings.SurfaceVertexBound(c.track.SegmentCount(), c.track.ControlPolygonLength());
        EXPECT_LE(built, bound);
        EXPECT_LE(bound, settings.SampleBound(c.track.SegmentCount()) * (c.twoOutlines ? 2 : 1) *
                             Brevane::TrackBuilder::ProfileShape::Road().Count());
    }
    // Thinning counts: a 40-unit straight road at the default spacing keeps some 20 samples of
    // its 512, so its bound is far below samples times outline points.
    const Track straight = TrackTestTracks::StraightAlongZ({0, 20, 40});
    const TrackBuilderSettings defaults;
    EXPECT_LT(defaults.SurfaceVertexBound(2, straight.ControlPolygonLength()),
              defaults.SampleBound(2) * Brevane::TrackBuilder::ProfileShape::Road().Count() / 10);
}
