/*
 * These tests spawn enemies from the real templates and follow them from the finished piece to the
 * knock-away push. Spawn turns settings into an enemy node whose EnemyPieceHandler holds the
 * visible piece, and EnemyManager beside it shares that handler's body and animator. The manager
 * has those only once a frame has run, so the tests call Frame before TakeHit. The colour
 * controller is also tested alone, on a bare node, where its missing-object warnings can be
 * provoked. Timing is counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text.h"
#include "engine/scene/World.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Gameplay/EnemyPieceHandler.h"
#include "game/Gameplay/PieceColorController.h"
#include "game/Templates/EnemyTemplate.h"
#include "game/Templates/PieceTemplates.h"
#include "support/WorldFixture.h"

namespace {

using engine::Color;

const Color kPlayerColor{0.2f, 0.4f, 1.0f};
const Color kEnemyColor{0.9f, 0.1f, 0.1f};

// Member order matters: colors has to exist before pieces is built from it. EnemyWorld lists this
// struct ahead of WorldFixture for the same reason, so the palette and templates are made before
// the world and outlive everything spawned in it.
struct PieceAssets {
    PieceAssets() {
        // These run after pieces has been built, so the templates must look at this palette object
        // and not at a copy taken during construction.
        colors.PlayerColor = kPlayerColor;
        colors.EnemyColor = kEnemyColor;
    }
    PieceColors colors;
    PieceTemplates pieces{colors};
};

// Enemies from the real templates in a World with physics but no gravity, so that the only
// motion an enemy gets is its knock-away push.
struct EnemyWorld : PieceAssets, WorldFixture {
    EnemyWorld() { physics.setGravity({0, 0, 0}); }
    engine::Scenode& Spawn(EnemyTemplate::Settings settings) {
        return world.Instantiate(EnemyTemplate::Make(pieces, settings), {0, 0, 5}, {});
    }
    // Takes child 0 without checking, so an enemy must already have its piece. After a rebuild,
    // ask only once a frame has passed, as the old piece may still be the first child until then.
    static engine::Scenode& PieceOf(engine::Scenode& enemy) {
        return *enemy.Find("Piece")->GetChild(0);
    }
    // An absent "_Tint" gives an empty optional. Comparing that with a colour is simply false, so
    // the test fails with a message instead of crashing.
    static std::optional<Color> TintOf(engine::Scenode& piece) {
        return piece.GetComponentInChildren<engine::MeshRenderer>()->propertyBlock().FindColor(
            "_Tint");
    }
};

TEST(EnemyPieceHandler, BuildsATaggedEnemyColouredPieceOfItsTypeShowingItsLevel) {
    EnemyWorld w;
    EnemyTemplate::Settings settings;
    settings.pieceType = PieceTypes::Bishop;
    settings.level = 11;
    engine::Scenode& enemy = w.Spawn(settings);
    auto& handler = *enemy.GetComponent<EnemyPieceHandler>();
    engine::Scenode& piece = EnemyWorld::PieceOf(enemy);

    EXPECT_EQ(piece.name(), "Bishop(Clone)");
    EXPECT_EQ(piece.tag(), "Enemy");
    // The piece stands on the enemy's spot: its body's box rests there.
    const engine::Bounds box = piece.GetComponent<engine::BoxCollider>()->bounds();
    // Centre in x and z but the lowest point in y: the piece has to stand on the spawn point (0,
    // 0, 5), not be centred on it.
    EXPECT_EQ(engine::Vec3(box.center.x, box.Min().y, box.center.z), (engine::Vec3{0, 0, 5}));
    EXPECT_EQ(EnemyWorld::TintOf(piece), kEnemyColor);
    EXPECT_EQ(piece.GetComponentInChildren<engine::Text>()->text, "11");
    EXPECT_EQ(handler.body.Get(), piece.GetComponent<engine::RigidBody>());
    EXPECT_EQ(handler.animator.Get(), piece.GetComponentInChildren<engine::Animator>());

    // The manager beside it takes its level, body and animator before its first frame.
    w.Frame();
    const auto& manager = *enemy.GetComponent<EnemyManager>();
    EXPECT_EQ(manager.enemyLevel, 11);
    EXPECT_EQ(manager.body, handler.body);
    EXPECT_EQ(manager.animator, handler.animator);
}

TEST(EnemyPieceHandler, RebuildingReplacesThePieceByTheNextFrame) {
    EnemyWorld w;
    engine::Scenode& enemy = w.Spawn({});
    auto& handler = *enemy.GetComponent<EnemyPieceHandler>();
    // Taken before the rebuild, because afterwards the old piece can no longer be reached through
    // the enemy. The Ref then reports whether it was really destroyed and not merely detached.
    engine::Ref<engine::Scenode> oldPiece = &EnemyWorld::PieceOf(enemy);
    handler.pieceType = PieceTypes::Queen;
    handler.level = engine::ValueRef<int>(14);
    handler.InstantiatePiece();
    w.Frame();

    EXPECT_TRUE(oldPiece.IsMissing());
    ASSERT_EQ(enemy.Find("Piece")->childCount(), 1);
    engine::Scenode& piece = EnemyWorld::PieceOf(enemy);
    EXPECT_EQ(piece.name(), "Queen(Clone)");
    EXPECT_EQ(handler.body.Get(), piece.GetComponent<engine::RigidBody>());
    EXPECT_EQ(handler.animator.Get(), piece.GetComponentInChildren<engine::Animator>());
    EXPECT_EQ(piece.GetComponentInChildren<engine::Text>()->text, "14");
}

TEST(EnemyPieceHandler, RefreshColorAppliesAChangedPalette) {
    EnemyWorld w;
    engine::Scenode& enemy = w.Spawn({});
    const Color newEnemyColor{0.3f, 0.3f, 0.3f};
    // The palette is changed in place after the enemy was spawned, so the new tint can only arrive
    // by the handler reading the palette again.
    w.colors.EnemyColor = newEnemyColor;
    enemy.GetComponent<EnemyPieceHandler>()->RefreshColor();
    EXPECT_EQ(EnemyWorld::TintOf(EnemyWorld::PieceOf(enemy)), newEnemyColor);
}

// Any side other than Player gets the enemy colour, shown with the out-of-range value 7. When both
// mesh and palette are missing only the mesh is reported, so Mesh has to be tested first and end
// the call.
TEST(PieceColorController, TintsBySideOrWarnsAndKeepsTheOldTint) {
    struct Case {
        const char* name;
        bool mesh;
        bool colors;
        PieceType type;
        std::optional<Color> tint;  // the tint before is white
        const char* warning;
    };
    const Color white = Color::White();
    const Case cases[] = {
        {"player", true, true, PieceType::Player, kPlayerColor, nullptr},
        {"enemy", true, true, PieceType::Enemy, kEnemyColor, nullptr},
        {"any other side", true, true, static_cast<PieceType>(7), kEnemyColor, nullptr},
        {"no palette", true, false, PieceType::Enemy, white,
         "PieceColorController: Missing \"Colors\" object on Body"},
        {"nothing", false, false, PieceType::Enemy, white,
         "PieceColorController: Missing \"Mesh\" object on Body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PieceAssets assets;
        engine::World world;
        engine::Scenode& body = world.CreateNode("Body");
        auto& renderer = body.AddComponent<engine::MeshRenderer>();
        engine::MaterialPropertyBlock before;
        // White is neither palette colour, so an untouched tint can be told from one that was
        // assigned.
        before.SetColor("_Tint", white);
        renderer.SetPropertyBlock(before);
        auto& tint = body.AddComponent<PieceColorController>();
        tint.Mesh = c.mesh ? &renderer : nullptr;
        tint.Colors = c.colors ? &assets.colors : nullptr;
        tint.Type = c.type;

        // Capturing starts after the setup, so the line count covers AssignColor alone.
        engine::Log::Capture log;
        tint.AssignColor();
        EXPECT_EQ(renderer.propertyBlock().FindColor("_Tint"), c.tint);
        if (c.warning) {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

// An enemy knocked away with a delay of 2 s.
struct KnockedEnemy : EnemyWorld {
    explicit KnockedEnemy(int force) {
        EnemyTemplate::Settings settings;
        settings.force = force;
        settings.delay = 2.0f;
        enemy = Spawn(settings).GetComponent<EnemyManager>();
        // The manager picks up its body and animator by the first frame; a hit before that would
        // find neither.
        Frame();
        enemy->TakeHit({0, 0.25f, 1});
    }
    // Away from the hitter, which stood behind it along -z.
    bool Pushed() const { return enemy->body->velocity().z > 0.0f; }
    EnemyManager* enemy = nullptr;
};

// The 2 s delay lies between the two looks: 110 frames are 1.83 s and 125 frames 2.08 s. With
// force 0 the release, layer and trigger still happen, but the body stays at rest.
TEST(EnemyManager, ReleasesAtOncePushesAfterTheDelayAndAForceOfZeroPushesNothing) {
    for (int force : {10, 0}) {
        SCOPED_TRACE(force);
        KnockedEnemy w(force);
        EXPECT_FALSE(w.enemy->body->isKinematic());
        EXPECT_EQ(w.enemy->body->node().layer(), w.Layer("DeadEnemy"));
        EXPECT_TRUE(w.enemy->animator->WasTriggerSet("lose"));
        w.Frames(110);  // 1.83 s
        EXPECT_FALSE(w.Pushed());
        w.Frames(15);  // 2.08 s
        EXPECT_EQ(w.Pushed(), force > 0);
    }
}

// The delay must count game time. If it counted real time, the 150 paused frames would use up the
// 2 s and the push would show within the next 3 frames. With 120 more, 123 frames or 2.05 s of
// game time have passed, and it is due.
TEST(EnemyManager, PauseHoldsThePushBack) {
    KnockedEnemy w(10);
    w.world.time().setTimeScale(0.0f);
    w.Frames(150);  // 2.5 s of real time, none of game time
    w.world.time().setTimeScale(1.0f);
    w.Frames(3);
    EXPECT_FALSE(w.Pushed());
    w.Frames(120);
    EXPECT_TRUE(w.Pushed());
}

TEST(EnemyManager, EachHitAddsItsOwnPush) {
    EnemyWorld w;
    EnemyTemplate::Settings settings;
    settings.force = 10;
    auto& enemy = *w.Spawn(settings).GetComponent<EnemyManager>();
    w.Frame();
    enemy.TakeHit({0, 0, 1});
    enemy.TakeHit({0, 0, 1});
    w.Frames(4);
    // Each push is out to the right, onward and up in shares 1 : 0.5 : 0.5.
    const float onePush = 10 * w.world.time().fixedDeltaTime();
    EXPECT_NEAR(enemy.body->velocity().x, 2 * onePush * 0.8165f, 1e-3f);
    EXPECT_NEAR(enemy.body->velocity().z, 2 * onePush * 0.4082f, 1e-3f);
}

}  // namespace
