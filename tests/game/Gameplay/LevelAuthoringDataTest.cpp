/*
 * These tests cover the data and helpers used to author levels: default values of the records,
 * references to built scene nodes, guide lines of the spawner areas and the recolouring of all
 * pieces. Guide lines are collected from a world into a list, so they can be compared as plain
 * coordinates. The recolouring test builds pieces first, then changes the shared palette and asks
 * for an update, so stale tints show up. Each test has its own world and needs no frame to run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DebugDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/Gameplay/BigPiecesSpawner.h"
#include "game/Gameplay/LevelDataBuilder.h"
#include "game/Gameplay/PieceColorController.h"
#include "game/Gameplay/PieceMenuItem.h"
#include "game/Templates/PieceTemplates.h"

namespace {

using engine::Color;
using engine::Vec3;

// The guide lines the world's behaviours draw this frame.
std::vector<engine::DebugDraw::Line> GuidesOf(const engine::World& world) {
    // A fresh collector for each call, so the result holds one drawing only and the line counts of
    // 8 are exact.
    engine::DebugDraw draw;
    world.CollectGuides(draw, nullptr);
    return draw.lines();
}

// Compares each component with a small tolerance, because rotated corners carry rounding errors.
// The text and index only tell which case and line failed.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what, int index) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what << " " << index;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what << " " << index;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what << " " << index;
}

TEST(LevelAuthoringData, RecordsStartEmptyAndTheSpawnerAreasAtFive) {
    const LevelBuilderData placed;
    EXPECT_TRUE(placed.objectPath.empty() && placed.parentName.empty());
    EXPECT_EQ(placed.position, Vec3::Zero());
    // An unfilled record has scale zero, not one, so whoever fills it must set the scale or the
    // placed object has no size.
    EXPECT_EQ(placed.scale, Vec3::Zero());
    EXPECT_EQ(placed.rotation, engine::Quat::Identity());

    const EnemiesData enemy;
    EXPECT_EQ(enemy.type, PieceTypes::Pawn);
    EXPECT_EQ(enemy.level, 0);

    const ParentsData parent;
    EXPECT_TRUE(parent.parentName.empty() && parent.originalChild.empty());
    EXPECT_TRUE(parent.parentObject.IsMissing() && parent.parentBase.IsMissing());

    const LevelDataBuilder level("Level");
    EXPECT_TRUE(level.levelGeneratorData.empty() && level.EnemiesDatas.empty());
    EXPECT_EQ(level.bossType, PieceTypes::Pawn);
    EXPECT_EQ(level.levelGeneratorSettings(), nullptr);
    EXPECT_EQ(level.level(), nullptr);

    const LevelGeneratorSettings settings("Generator");
    // No base level is a state of its own here, distinct from a base level of 0.
    EXPECT_FALSE(settings.baseLevel.has_value());
    EXPECT_TRUE(settings.parentsData.empty());

    engine::World world;
    auto& spawner = world.CreateNode("Spawner").AddComponent<BigPiecesSpawner>();
    EXPECT_EQ(spawner.Width, 5.0f);
    EXPECT_EQ(spawner.Length, 5.0f);
    EXPECT_EQ(spawner.Offset, 5.0f);
}

// The builder refers to nodes it does not keep alive. Destroying the level takes its child track
// along, and both must then read as null instead of dangling. The holder is a separate root, so it
// has to remain and shows that the builder does not just drop all its targets.
TEST(LevelAuthoringData, TheBuilderForgetsALevelThatWasDestroyed) {
    engine::World world;
    LevelDataBuilder level("Level");
    LevelGeneratorSettings settings("Generator");
    engine::Scenode& built = world.CreateNode("Built");
    engine::Scenode& track = world.CreateNode("Track", &built);
    engine::Scenode& holder = world.CreateNode("Holder");
    level.setLevelGeneratorSettings(&settings);
    level.setBuildTargets(&built, &track, &holder);
    EXPECT_EQ(level.levelGeneratorSettings(), &settings);
    EXPECT_EQ(level.levelTrack(), &track);

    world.DestroyImmediate(built);
    EXPECT_EQ(level.level(), nullptr);
    EXPECT_EQ(level.levelTrack(), nullptr) << "the track went with its level";
    EXPECT_EQ(level.holder(), &holder);
}

// Before the transform, the right area spans x from Offset to Offset + Width and z from -Length /
// 2 to Length / 2, and the left area mirrors it. With width 2, length 4 and offset 1 the right
// first corner is (3, 0, 2). The yaw of 90 turns it into (2, 0, -3), and the scale (2, 1, 3) makes
// it (6, 0, 6).
TEST(BigPiecesSpawner, DrawsTwoRedRectanglesCornerByCornerThroughItsTransform) {
    // columns: object pose, the first corner (+,+) of the right area and of the left area
    struct Case {
        const char* name;
        Vec3 position;
        engine::Quat rotation;
        Vec3 scale;
        float width, length, offset;
        Vec3 rightFirst, leftFirst;
    } cases[] = {
        // right area spans x 5..10, z -2.5..2.5; left area x -10..-5
        {"defaults at the origin", {}, {}, Vec3::One(), 5, 5, 5, {10, 0, 2.5f}, {-5, 0, 2.5f}},
        {"moved", {1, 2, 3}, {}, Vec3::One(), 5, 5, 5, {11, 2, 5.5f}, {-4, 2, 5.5f}},
        // a yaw of 90 turns +x onto -z and +z onto +x
        {"turned", {}, engine::Quat::Euler(0, 90, 0), Vec3::One(), 2, 4, 1, {2, 0, -3}, {2, 0, 1}},
        {"scaled", {}, {}, {2, 1, 3}, 2, 4, 1, {6, 0, 6}, {-2, 0, 6}},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::Scenode& node = world.CreateNode("Spawner");
        node.transform().setPosition(c.position);
        node.transform().setRotation(c.rotation);
        node.transform().setLocalScale(c.scale);
        auto& spawner = node.AddComponent<BigPiecesSpawner>();
        spawner.Width = c.width;
        spawner.Length = c.length;
        spawner.Offset = c.offset;
        const auto lines = GuidesOf(world);
        // Stops here on a wrong count, since the loop and the checks after it index lines
        // directly.
        ASSERT_EQ(lines.size(), 8u) << c.name;
        for (std::size_t i = 0; i < 8; ++i) {
            const auto& line = lines[i];
            EXPECT_EQ(line.color, (Color{1, 0, 0, 1})) << c.name;
            // Each rectangle is closed: a line starts where the previous one ended, and the
            // fourth ends where the first began.
            const auto& next = lines[i % 4 == 3 ? i - 3 : i + 1];
            ExpectNear(line.to, next.from, c.name, static_cast<int>(i));
        }
        ExpectNear(lines[0].from, c.rightFirst, c.name, 0);
        ExpectNear(lines[4].from, c.leftFirst, c.name, 4);
    }
}

// The first corner and the closed outline would also fit a walk in the opposite direction; the
// four starting points settle which way round it goes. The centre is at x = 1 + 2 / 2 = 2, so the
// corners lie at x 3 and 1.
TEST(BigPiecesSpawner, GoesRoundEachRectangleFromPlusPlusToMinusPlusToMinusMinus) {
    engine::World world;
    auto& spawner = world.CreateNode("Spawner").AddComponent<BigPiecesSpawner>();
    spawner.Width = 2;
    spawner.Length = 4;
    spawner.Offset = 1;
    const auto lines = GuidesOf(world);
    ASSERT_EQ(lines.size(), 8u);
    // the right area's corners around its centre (2, 0, 0)
    const Vec3 corners[] = {{3, 0, 2}, {1, 0, 2}, {1, 0, -2}, {3, 0, -2}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(lines[static_cast<std::size_t>(i)].from, corners[i], "corner", i);
    }
}

TEST(PieceMenuItem, RecoloursEveryPieceIncludingInactiveAndDisabledOnes) {
    engine::World world;
    PieceColors colors("Colors");
    colors.PlayerColor = {0, 0, 1, 1};
    colors.EnemyColor = {1, 0, 0, 1};
    // columns: how the piece sits in the scene, its side
    struct Case {
        const char* name;
        bool nodeActive;
        bool behaviourEnabled;
        PieceType side;
    } cases[] = {
        {"active", true, true, PieceType::Player},
        {"on an inactive parent", false, true, PieceType::Enemy},
        {"with its controller disabled", true, false, PieceType::Player},
    };
    std::vector<PieceColorController*> controllers;
    for (const Case& c : cases) {
        engine::Scenode& parent = world.CreateNode(c.name);
        PieceTemplates::AddLook(parent, PieceTypes::Rook, colors);
        // The true also admits inactive nodes to the search. The parent is still active here and
        // is switched off only after the controller has been set up.
        auto* controller = parent.GetComponentInChildren<PieceColorController>(true);
        // The side is set without assigning a tint, so the tint checked at the end has to come
        // from the update.
        controller->Type = c.side;
        controller->setEnabled(c.behaviourEnabled);
        parent.SetActive(c.nodeActive);
        controllers.push_back(controller);
    }

    // Both colours differ from those the pieces were built with, so a piece that the update
    // skipped cannot match by chance.
    colors.PlayerColor = {0, 1, 0, 1};
    colors.EnemyColor = {1, 1, 0, 1};
    PieceMenuItem::UpdateAllPieces(world);

    for (std::size_t i = 0; i < controllers.size(); ++i) {
        // Controllers were stored in the order of the cases, so the same index gives the side
        // whose colour is expected.
        EXPECT_EQ(controllers[i]->Mesh->propertyBlock().FindColor("_Tint"),
                  colors.GetColor(cases[i].side))
            << cases[i].name;
    }
}

}  // namespace
