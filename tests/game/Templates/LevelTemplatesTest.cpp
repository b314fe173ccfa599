/*
 * Turns level data into a template with LevelTemplates::Make, instantiates it and checks what then
 * stands in the world: enemies, friends, boss, track end and props. StraightLevel supplies the
 * same simple level to the tests, some of which change it before making the template. Fixture
 * provides the world and the objects that LevelTemplates is built from. The band test needs
 * neither and calls PieceTypeForLevel directly.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Gameplay/BossManager.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Gameplay/EnemyPieceHandler.h"
#include "game/Gameplay/FriendlyManager.h"
#include "game/Templates/LevelTemplates.h"
#include "game/TrackBuilder/TrackInfo.h"
#include "support/WorldFixture.h"

namespace {

using Brevane::TrackBuilder::Track;

// A straight 40-unit track along +z: distance and world z coincide.
LevelData StraightLevel() {
    LevelData level;
    level.name = "Straight";
    std::vector<engine::Vec3> points;
    // Four points at z = 0, 13.33, 26.67 and 40. Even spacing makes a cubic Bezier run at constant
    // speed, so half the parameter is half the distance.
    for (int i = 0; i <= 3; ++i) {
        points.push_back({0, 0, static_cast<float>(i) * 40.0f / 3.0f});
    }
    level.track = Track::FromSaved(points, false, 0.0f, std::nullopt);
    // Each entry gives the distance along the track, the sideways offset, the level and a shape.
    // The empty shape leaves the choice to the level's band.
    level.enemies = {{10.0f, 1.5f, 2, {}}, {30.0f, -1.0f, 7, {}}};
    level.friends = {{20.0f, -0.5f, 2, {}}};
    level.bossLevel = 9;
    return level;
}

// Members are initialised in the order they are declared, and each one here uses those before it:
// assets needs the registry, pieces needs the assets' colours, and templates needs both.
// Reordering them would hand out objects that are not built yet.
struct Fixture : WorldFixture {
    engine::AssetRegistry registry;
    GameAssets assets{registry};
    PieceTemplates pieces{assets.pieceColors};
    LevelTemplates templates{pieces, assets};
};

TEST(LevelTemplates, EnemiesStandOnTheTrackByDistanceAndSidewaysOffset) {
    Fixture f;
    engine::Scenode& level = f.world.Instantiate(f.templates.Make(StraightLevel()));
    f.Frames(1);  // enemies learn their level before their first frame
    std::vector<EnemyManager*> enemies;
    level.GetComponentsInChildren(enemies);
    // Has to stop the test on a wrong count, since the table below indexes straight into this
    // vector.
    ASSERT_EQ(enemies.size(), 2u);
    // columns: enemy, expected world position (x to the right of the track's direction)
    struct Case {
        int index;
        engine::Vec3 position;
        int level;
    } cases[] = {{0, {1.5f, 0, 10}, 2}, {1, {-1.0f, 0, 30}, 7}};
    for (const Case& c : cases) {
        engine::Vec3 p = enemies[c.index]->transform().position();
        EXPECT_NEAR(p.x, c.position.x, 1e-3f) << c.index;
        EXPECT_NEAR(p.z, c.position.z, 0.05f) << c.index;
        EXPECT_EQ(enemies[c.index]->enemyLevel, c.level) << c.index;
    }
    engine::Scenode* end = level.Find("EndTrack");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->tag(), "EndTrack");
    // The track is measured to its last anchor; the end stands 1.3 units before it.
    EXPECT_NEAR(end->transform().position().z, 40.0f - 1.3f, 0.01f);
    ASSERT_NE(end->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(end->GetComponent<engine::BoxCollider>()->isTrigger());
}

TEST(LevelTemplates, FriendsWaitOnTheTrackAndTheBossBeyondItsEnd) {
    Fixture f;
    engine::Scenode& level = f.world.Instantiate(f.templates.Make(StraightLevel()));
    f.Frames(1);
    std::vector<FriendlyManager*> friends;
    level.GetComponentsInChildren(friends);
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]->GetLevel(), 2);
    EXPECT_NEAR(friends[0]->transform().position().x, -0.5f, 1e-3f);
    EXPECT_NEAR(friends[0]->transform().position().z, 20.0f, 0.05f);
    // The tag is looked for on the mesh's node, not on the friend's own, so the pointer is checked
    // before it is followed.
    ASSERT_NE(friends[0]->mesh, nullptr);
    EXPECT_EQ(friends[0]->mesh->node().tag(), "Player")
        << "the player's sensor knows friends by tag";

    auto* boss = level.GetComponentInChildren<BossManager>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->level.Value(), 9);
    EXPECT_EQ(boss->pieceType, PieceTypes::Knight) << "level 9 is in the knights' band";
    // Only the order along z is checked, which is enough on a straight track: the player reaches
    // the end trigger before the boss.
    EXPECT_GT(boss->transform().position().z, level.Find("EndTrack")->transform().position().z);
    ASSERT_NE(f.world.FindWithTag("Boss"), nullptr);
    ASSERT_NE(f.world.FindWithTag("TrackEndCamera"), nullptr);
}

TEST(LevelTemplates, EachCopyOwnsItsTrack) {
    Fixture f;
    // One template is instantiated twice on purpose: separate Make calls could not show whether
    // copies of the same recipe share a track.
    engine::Template recipe = f.templates.Make(StraightLevel());
    auto* first =
        f.world.Instantiate(recipe).GetComponentInChildren<Brevane::TrackBuilder::TrackInfo>();
    auto* second =
        f.world.Instantiate(recipe).GetComponentInChildren<Brevane::TrackBuilder::TrackInfo>();
    ASSERT_TRUE(first && second && first->Track && second->Track);
    // Moves the last point of the first copy 5 units sideways. If the copies shared one Track, the
    // second would now show x = 5 instead of 0.
    first->Track->MovePoint(3, {5, 0, 40});
    EXPECT_EQ(second->Track->Points()[3], (engine::Vec3{0, 0, 40}));
}

TEST(LevelTemplates, ShapesFollowTheLevelBands) {
    // columns: level, shape
    const std::pair<int, PieceTypes> cases[] = {
        {1, PieceTypes::Pawn},   {3, PieceTypes::Pawn},    {4, PieceTypes::Rook},
        {9, PieceTypes::Knight}, {12, PieceTypes::Bishop}, {15, PieceTypes::Queen},
        {16, PieceTypes::King},  {40, PieceTypes::King},
    };
    for (auto [level, shape] : cases) {
        EXPECT_EQ(PieceTypeForLevel(level), shape) << level;
    }
}

}  // namespace

namespace {

TEST(LevelTemplates, ANamedShapeOverridesTheLevelBand) {
    Fixture f;
    LevelData level = StraightLevel();
    level.enemies[0].type = PieceTypes::King;  // level 2 would be a Pawn
    level.bossType = PieceTypes::Rook;         // level 9 would be a Knight
    engine::Scenode& made = f.world.Instantiate(f.templates.Make(level));
    std::vector<EnemyPieceHandler*> handlers;
    made.GetComponentsInChildren(handlers);
    // The boss is a handler too; the enemies come first, in file order.
    ASSERT_EQ(handlers.size(), 3u);
    EXPECT_EQ(handlers[0]->pieceType, PieceTypes::King);
    // The field alone would not prove that the right model was made, so the name of the
    // instantiated piece is checked as well.
    EXPECT_EQ(handlers[0]->pieceParent->node().GetChild(0)->name(), "King(Clone)");
    EXPECT_EQ(handlers[1]->pieceType, PieceTypes::Knight) << "level 7 without a name";
    auto* boss = made.GetComponentInChildren<BossManager>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->pieceType, PieceTypes::Rook);

    LevelDataBuilder described("Straight");
    // Describe goes from level data to the builder's form without a world. A named shape is
    // carried over, and an enemy without one gets its band's shape, here a Knight for level 7.
    LevelTemplates::Describe(level, described);
    ASSERT_EQ(described.EnemiesDatas.size(), 2u);
    EXPECT_EQ(described.EnemiesDatas[0].type, PieceTypes::King);
    EXPECT_EQ(described.EnemiesDatas[1].type, PieceTypes::Knight);
    EXPECT_EQ(described.EnemiesDatas[1].level, 7);
    EXPECT_EQ(described.bossType, PieceTypes::Rook);
}

// Vertices the props' copies show, counted on their meshes.
int ShownVertices(const engine::Scenode& root) {
    std::vector<engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers);
    int vertices = 0;
    for (const engine::MeshRenderer* renderer : renderers) {
        vertices += renderer->filter()->mesh()->vertexCount();
    }
    return vertices;
}

TEST(LevelTemplates, TheTrackShowsTheNamedPropsMergedWithoutColliders) {
    Fixture f;
    LevelData level = StraightLevel();
    level.surface.StartPrefab = "startGate";
    level.surface.EndingPrefab = "finishArch";
    // A spacing of 10 on the 40-unit track gives five copies, one more than 40 / 10, because both
    // ends count.
    level.surface.Distributors = {{"posts", 10.0f}};
    engine::Scenode& made = f.world.Instantiate(f.templates.Make(level));
    engine::Scenode& track = *made.Find("Track");
    ASSERT_EQ(track.childCount(), 1) << "the props' copies are merged, not made one by one";
    engine::Scenode& props = *track.Find("Props");
    // Every copy's every vertex is shown: the gate, the arch and five pairs of posts.
    const PropCatalogue& catalogue = f.templates.props();
    // These reference copies are instantiated in the world, not below the track, so they do not
    // disturb the counts taken from `props` and `track`.
    const int gate = ShownVertices(f.world.Instantiate(*catalogue.Find("startGate")));
    const int arch = ShownVertices(f.world.Instantiate(*catalogue.Find("finishArch")));
    const int posts = ShownVertices(f.world.Instantiate(*catalogue.Find("posts")));
    EXPECT_EQ(ShownVertices(props), gate + arch + 5 * posts);
    // One draw per colour of a square: the 40-unit track lies in one square, and its props
    // come in five colours (the gate's blue, the arch's gold, light, dark and the caps' red).
    std::vector<engine::MeshRenderer*> squares;
    props.GetComponentsInChildren(squares);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0]->sharedMaterials().size(), 5u);
    std::vector<engine::Collider*> colliders;
    track.GetComponentsInChildren(colliders);
    ASSERT_EQ(colliders.size(), 1u) << "only the road itself collides";
    // The props' node lies below the track, so finding the one collider on the track node itself
    // shows that none came from a prop.
    EXPECT_EQ(&colliders[0]->node(), &track);
}

}  // namespace
