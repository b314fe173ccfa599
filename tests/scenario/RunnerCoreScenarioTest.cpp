#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/Gameplay/EnemyManager.h"
#include "support/EventRecorder.h"
#include "support/RunnerRig.h"

namespace {

using engine::TouchPhase;
using engine::Vec3;

// Counts the trigger contacts with tagged objects (not the ground) that reach the player's
// piece, whatever they lead to.
class TriggerCounter : public engine::Behaviour {
public:
    int count = 0;

protected:
    void OnTriggerBegin(engine::Collider& other) override {
        count += other.node().CompareTag("Untagged") ? 0 : 1;
    }
};

// The runner with its outcome channels recorded.
struct Runner : RunnerRig {
    Runner() : recorder(world.time()) {
        recorder.Watch(onPlayerHitEnemy, "onPlayerHitEnemy");
        recorder.Watch(onEnemyHitPlayer, "onEnemyHitPlayer");
        recorder.Watch(onCollideWithPlayer, "onCollideWithPlayer");
    }
    void StartRun() {
        Touch(TouchPhase::Began, {360, 300});
        Frame();
    }
    EnemyManager& EnemyOf(engine::Scenode& enemy) { return *enemy.GetComponent<EnemyManager>(); }
    bool IsDead(EnemyManager& enemy) { return enemy.body->node().layer() == Layer("DeadEnemy"); }
    EventRecorder recorder;
};

TEST(RunnerScenario, DragSteersThePieceByTenthsAndKeepsTheCrowdOnTheTrack) {
    Runner rig;
    rig.StartRun();  // the touch goes down at x 300 of a 720 px screen
    // 140 px to the right: a move value of 1, a target of 1 x horizontalSpeed.
    const float target = 1.0f * rig.horizontalSpeed.Value();
    for (int frame = 1; frame <= 40; ++frame) {
        rig.Touch(TouchPhase::Moved, {500, 300});
        rig.Frame();
        const float expected = target * (1.0f - std::pow(0.9f, static_cast<float>(frame)));
        ASSERT_NEAR(rig.piece->transform().localPosition().x, expected, 1e-4f) << frame;
    }
    // Twice the drag would carry it past the bound: it stops there.
    for (int frame = 0; frame < 120; ++frame) {
        rig.Touch(TouchPhase::Moved, {640, 300});
        rig.Frame();
        const float crowdX = rig.followers->transform().localPosition().x;
        ASSERT_LE(crowdX, rig.followManager->limit.y - 0.25f + 1e-5f) << frame;
        ASSERT_GE(crowdX, rig.followManager->limit.x + 0.25f - 1e-5f) << frame;
        ASSERT_LE(rig.piece->transform().localPosition().x, rig.movement->minMaxPosX.y);
    }
    EXPECT_NEAR(rig.piece->transform().localPosition().x, rig.movement->minMaxPosX.y, 1e-4f);
    EXPECT_NEAR(rig.followers->transform().localPosition().x, 1.25f, 1e-4f);
    // The root ran on along the track meanwhile, and the piece's body went with it.
    EXPECT_GT(rig.root->transform().position().z, 5.0f);
    EXPECT_NEAR(rig.piece->transform().position().z, rig.root->transform().position().z, 1e-4f);
}

TEST(RunnerScenario, PieceKnocksAwayAnEnemyOfItsOwnLevelAndPhysicsPushesItAfterTheDelay) {
    Runner rig;
    const float delay = 0.5f;
    engine::Scenode& placed = rig.AddEnemy(10, rig.playerLevel.Value(), 300, delay);
    // Within the piece's sensing reach but clear of its solid body, which would shove it.
    placed.transform().setPosition({0.55f, 0, 10});
    EnemyManager& enemy = rig.EnemyOf(placed);
    rig.StartRun();
    ASSERT_GT(rig.FramesUntil([&] { return rig.IsDead(enemy); }, 300), 0);
    EXPECT_TRUE(enemy.animator->WasTriggerSet("lose"));
    EXPECT_FALSE(enemy.animator->WasTriggerSet("fight"));
    EXPECT_EQ(rig.recorder.Sequence(), std::vector<std::string>{"onPlayerHitEnemy"});
    EXPECT_FALSE(enemy.body->isKinematic());

    // Released but not pushed: it rests on the ground until the delay is over.
    const Vec3 atHit = enemy.body->node().transform().position();
    const int waitFrames = static_cast<int>(delay / WorldFixture::kFrameSeconds) - 2;
    rig.Frames(waitFrames);
    EXPECT_NEAR(enemy.body->velocity().z, 0.0f, 1e-3f);
    EXPECT_NEAR(enemy.body->node().transform().position().z, atHit.z, 1e-3f);
    EXPECT_NEAR(enemy.body->node().transform().position().x, atHit.x, 1e-3f);

    // Then it flies out to its own side of the road and onward, never back at the camera.
    rig.Frames(6);
    EXPECT_GT(enemy.body->velocity().x, 1.0f);
    EXPECT_GT(enemy.body->velocity().z, 0.0f);
    rig.Frames(10);
    EXPECT_GT(enemy.body->node().transform().position().x, atHit.x + 0.5f);
    EXPECT_GE(enemy.body->node().transform().position().z, atHit.z);
    EXPECT_EQ(rig.recorder.Count("onPlayerHitEnemy"), 1);
}

TEST(RunnerScenario, StrongerEnemyFightsAndHitsThePlayerWithoutBeingPushed) {
    Runner rig;
    EnemyManager& enemy = rig.EnemyOf(rig.AddEnemy(10, rig.playerLevel.Value() + 1, 300, 0.1f));
    rig.StartRun();
    ASSERT_GT(rig.FramesUntil([&] { return rig.IsDead(enemy); }, 300), 0);
    const Vec3 atHit = enemy.body->node().transform().position();
    rig.Frames(90);
    EXPECT_TRUE(enemy.animator->WasTriggerSet("fight"));
    EXPECT_FALSE(enemy.animator->WasTriggerSet("lose"));
    EXPECT_TRUE(enemy.body->isKinematic());
    EXPECT_EQ(enemy.body->node().transform().position(), atHit);
    // Once, although the piece ran on through it.
    EXPECT_EQ(rig.recorder.Sequence(), std::vector<std::string>{"onEnemyHitPlayer"});
}

TEST(RunnerScenario, ContactsBeforeTheFirstTouchRaiseNothing) {
    struct Case {
        const char* name;
        float objectZ;    // where the enemy or friend stands
        float carriedTo;  // the player's root is set there by hand before any touch; < 0: not
        const char* tag;
    };
    const Case cases[] = {
        {"enemy overlapping at the start", 0.3f, -1, "Enemy"},
        {"enemy reached by moving the player by hand", 12, 12, "Enemy"},
        {"friend overlapping at the start", 0.3f, -1, "Player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runner rig;
        engine::Scenode& other = rig.AddEnemy(c.objectZ, 1, 300, 0);
        if (std::string(c.tag) != "Enemy") {
            other.Find("Piece")->GetChild(0)->setTag(c.tag);
        }
        auto& contacts = rig.piece->AddComponent<TriggerCounter>();
        rig.Frames(5);
        if (c.carriedTo >= 0) {
            rig.root->transform().setPosition({0, 0, c.carriedTo});
        }
        rig.Frames(30);
        EnemyManager& enemy = rig.EnemyOf(other);
        EXPECT_EQ(contacts.count, 1);  // the contact did happen
        EXPECT_TRUE(rig.recorder.entries().empty());
        EXPECT_FALSE(rig.IsDead(enemy));
        EXPECT_TRUE(enemy.animator->triggerJournal().empty());
        EXPECT_TRUE(enemy.body->isKinematic());
    }
}

}  // namespace

namespace {

TEST(RunnerScenario, AnEnemyIsMetWhereItsShapeIsSeenNotWhereAWiderBoxWouldBe) {
    // The piece runs straight up the middle; the enemy stands beside its line. From behind a
    // Knight is a thin fin and a Pawn a slim post, a Rook a broad tower and a Queen wide too.
    struct Case {
        PieceTypes type;
        float x;
        bool met;
    };
    const Case cases[] = {
        {PieceTypes::Knight, 0.7f, false}, {PieceTypes::Pawn, 0.7f, false},
        {PieceTypes::Knight, 0.5f, true},  {PieceTypes::Rook, 0.65f, true},
        {PieceTypes::Queen, 0.7f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kPieceTypeNames[static_cast<std::size_t>(c.type)]) + " at " +
                     std::to_string(c.x));
        Runner rig;
        EnemyTemplate::Settings settings;
        settings.pieceType = c.type;
        settings.level = 1;
        rig.world.Instantiate(EnemyTemplate::Make(rig.pieces, settings), {c.x, 0, 10}, {});
        rig.StartRun();
        rig.Frames(180);  // well past it
        EXPECT_EQ(rig.recorder.Count("onPlayerHitEnemy"), c.met ? 1 : 0);
    }
}

}  // namespace
