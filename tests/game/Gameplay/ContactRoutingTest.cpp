#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/World.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedVar.h"
#include "game/Gameplay/EnemyManager.h"
#include "game/Gameplay/PieceManager.h"
#include "game/Gameplay/PieceSensor.h"
#include "game/Templates/EnemyTemplate.h"
#include "game/Templates/PieceTemplates.h"
#include "support/EventRecorder.h"
#include "support/WorldFixture.h"

namespace {

// A piece of the player's side with a sensor whose four outlets are recorded, and one object
// per tag to run into. The end and boss channels are wired only when asked.
struct SensorRig {
    explicit SensorRig(bool wireEndAndBoss) {
        engine::Scenode& piece = world.CreateNode("piece");
        sensor = &piece.AddComponent<PieceSensor>();
        sensor->isGamePlayStarted = &started;
        sensor->onCollideWithPlayer = friendChannel;
        if (wireEndAndBoss) {
            sensor->onPlayerReachEnd = endChannel;
            sensor->onPlayerHitBoss = bossChannel;
        }
        sensor->enemyAhead.Add([this](engine::Collider* c) {
            recorded.push_back("enemyAhead(" + c->node().name() + ")");
        });
        recorder.Watch(friendChannel, "friend");
        recorder.Watch(endChannel, "end");
        recorder.Watch(bossChannel, "boss");
    }
    engine::Collider& Other(const std::string& tag) {
        engine::Scenode& other = world.CreateNode(tag + " object");
        other.setTag(tag);
        return other.AddComponent<engine::BoxCollider>();
    }
    std::vector<std::string> Effects() {
        std::vector<std::string> all = recorded;
        for (const std::string& e : recorder.Sequence(true)) {
            all.push_back(e);
        }
        return all;
    }

    engine::SharedVar<bool> started{"isGamePlayStarted", true};
    engine::EventChannel<engine::Collider*> friendChannel, endChannel, bossChannel;
    EventRecorder recorder;
    std::vector<std::string> recorded;
    engine::World world;  // last, so it ends before what its behaviours point at
    PieceSensor* sensor = nullptr;
};

TEST(PieceSensor, TriggerContactsAreRoutedByTheOtherObjectsTag) {
    struct Case {
        const char* tag;
        bool started;
        bool wired;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        // tag        started wired  effects
        {"Enemy", true, true, {"enemyAhead(Enemy object)"}},
        {"Player", true, true, {"friend(Player object)"}},
        {"EndTrack", true, true, {"end(EndTrack object)"}},
        {"Boss", true, true, {"boss(Boss object)"}},
        {"Untagged", true, true, {}},
        // Unwired end and boss outlets are skipped; the others are not optional.
        {"EndTrack", true, false, {}},
        {"Boss", true, false, {}},
        // Before the first touch, or after the run has ended, nothing is passed on.
        {"Enemy", false, true, {}},
        {"Player", false, true, {}},
        {"Boss", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.started ? " started" : " not started") +
                     (c.wired ? " wired" : " unwired"));
        SensorRig rig(c.wired);
        rig.started.SetValue(c.started);
        rig.world.DispatchTrigger(rig.sensor->node(), rig.Other(c.tag),
                                  engine::ContactPhase::Begin);
        EXPECT_EQ(rig.Effects(), c.effects);
    }
}

TEST(PieceSensor, SolidCollisionsDecideNothing) {
    SensorRig rig(true);
    for (const char* tag : {"Enemy", "Player", "EndTrack", "Boss"}) {
        engine::Collision collision;
        collision.collider = &rig.Other(tag);
        rig.world.DispatchCollision(rig.sensor->node(), collision, engine::ContactPhase::Begin);
    }
    EXPECT_TRUE(rig.Effects().empty());
}

struct DuelAssets {
    PieceColors colors;
    PieceTemplates pieces{colors};
    engine::SharedVar<int> level{"level"};
    engine::EventChannel<> hitEnemy, hitPlayer;
};

// A player's piece at the origin facing one enemy built from the real templates.
struct DuelRig : DuelAssets, WorldFixture {
    DuelRig(int pieceLevel, int enemyLevel, engine::Vec3 enemyAt) {
        level.SetValue(pieceLevel);
        physics.setGravity({0, 0, 0});
        EnemyTemplate::Settings settings;
        settings.level = enemyLevel;
        settings.force = 10;
        settings.delay = 0.0f;
        enemy = &world.Instantiate(EnemyTemplate::Make(pieces, settings), enemyAt, {});
        manager = &piece.AddComponent<PieceManager>();
        manager->currentLevel = engine::ValueRef<int>(level);
        manager->onPlayerHitEnemy = hitEnemy;
        manager->onEnemyHitPlayer = hitPlayer;
        Frame();  // the enemy reads its level and body before its first frame
        opponent = enemy->GetComponent<EnemyManager>();
        enemyCollider = opponent->body->node().GetComponent<engine::Collider>();
    }
    bool EnemyDead() { return opponent->body->node().layer() == Layer("DeadEnemy"); }

    engine::Scenode& piece = world.CreateNode("player piece");
    engine::Scenode* enemy = nullptr;
    PieceManager* manager = nullptr;
    EnemyManager* opponent = nullptr;
    engine::Collider* enemyCollider = nullptr;
};

TEST(PieceManager, LevelsDecideWhoStrikesAndInWhatOrder) {
    struct Case {
        int pieceLevel;
        int enemyLevel;
        std::vector<std::string> journal;
        const char* enemyTrigger;
        bool enemyReleased;  // physics moves it from now on
    };
    const Case cases[] = {
        // Equal levels go to the player's side.
        {5, 5, {"strike(enemy alive)", "hitEnemy(enemy alive)"}, "lose", true},
        {6, 5, {"strike(enemy alive)", "hitEnemy(enemy alive)"}, "lose", true},
        {5, 6, {"hitPlayer(enemy fought)"}, "fight", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pieceLevel) + " against " + std::to_string(c.enemyLevel));
        DuelRig rig(c.pieceLevel, c.enemyLevel, {0, 0, 2});
        std::vector<std::string> journal;
        auto state = [&] { return rig.EnemyDead() ? "(enemy dead)" : "(enemy alive)"; };
        rig.manager->playHitAnimation.Add(
            [&] { journal.push_back(std::string("strike") + state()); });
        rig.hitEnemy.Register([&] { journal.push_back(std::string("hitEnemy") + state()); });
        rig.hitPlayer.Register([&] {
            const bool fought = rig.opponent->animator->WasTriggerSet("fight") && rig.EnemyDead();
            journal.push_back(fought ? "hitPlayer(enemy fought)" : "hitPlayer(too early)");
        });
        rig.manager->OnEnemyAhead(rig.enemyCollider);
        EXPECT_EQ(journal, c.journal);
        EXPECT_TRUE(rig.EnemyDead());
        EXPECT_EQ(rig.opponent->animator->triggerJournal(),
                  std::vector<std::string>{c.enemyTrigger});
        EXPECT_EQ(rig.opponent->body->isKinematic(), !c.enemyReleased);
    }
}

TEST(PieceManager, KnockAwayFliesOutToTheEnemysSideOnwardAndUpNeverBackAtTheHitter) {
    struct Case {
        engine::Vec3 enemyAt;  // the piece stands at the origin facing +z
        engine::Vec3 push;     // unit direction of the enemy's push
    };
    const Case cases[] = {
        {{0, 0, 1}, {0.8165f, 0.4082f, 0.4082f}},       // straight ahead: to the right
        {{3, 7, 4}, {0.8971f, 0.3450f, 0.2760f}},       // ahead and right, height ignored
        {{-20, 0, 0}, {-0.9487f, 0.3162f, 0.0f}},       // on the left: further left
        {{-0.5f, 0, 2}, {-0.8494f, 0.3788f, 0.3675f}},  // slightly left: out to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemyAt.x);
        DuelRig rig(5, 5, c.enemyAt);
        rig.manager->OnEnemyAhead(rig.enemyCollider);
        rig.Frames(3);  // the push waits a frame, then acts in the next physics step
        // Without gravity the only change of motion is the push: dv = n * F / m * dt.
        const engine::Vec3 expected = c.push * (10.0f * rig.world.time().fixedDeltaTime());
        const engine::Vec3 v = rig.opponent->body->velocity();
        EXPECT_NEAR(v.x, expected.x, 1e-3f);
        EXPECT_NEAR(v.y, expected.y, 1e-3f);
        EXPECT_NEAR(v.z, expected.z, 1e-3f);
    }
}

TEST(PieceManager, EffectObjectShowsOnlyWhileTheLevelIsPlayed) {
    engine::World world;
    engine::Scenode& fx = world.CreateNode("fx");
    auto& manager = world.CreateNode("piece").AddComponent<PieceManager>();
    manager.fxObject = &fx;
    manager.OnLevelLoaded();
    EXPECT_FALSE(fx.activeSelf());
    manager.OnGameStarted();
    EXPECT_TRUE(fx.activeSelf());
}

}  // namespace
