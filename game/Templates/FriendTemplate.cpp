#include "game/Templates/FriendTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/World.h"
#include "game/Gameplay/AnimationManager.h"
#include "game/Gameplay/FriendlyManager.h"
#include "game/Gameplay/PieceManager.h"
#include "game/Gameplay/PieceSensor.h"
#include "game/Presentation/KnockPoint.h"
#include "game/Presentation/MemberChannel.h"
#include "game/Utility/PingPongMover.h"

namespace {

// Friends waiting on the road bob gently so that they read as something to pick up.
constexpr float kBobHeight = 0.18f;
constexpr float kBobsPerSecond = 0.9f;

void AddBody(engine::Scenode& body) {
    body.setTag("Player");
    auto& rigid = body.AddComponent<engine::RigidBody>();
    rigid.setUseGravity(false);
    // A waiting friend stands where the level put it, whatever the road or a flying piece does
    // to it; joining keeps it held, and only a fall lets it go.
    rigid.setConstraints(engine::RigidBodyConstraints::FreezeAll);
    const engine::Vec3 size{PieceTemplates::kWidth, 1.0f, PieceTemplates::kWidth};
    auto& solid = body.AddComponent<engine::BoxCollider>();
    solid.setSize(size);
    solid.setCenter({0, 0.5f, 0});
    auto& trigger = body.AddComponent<engine::BoxCollider>();
    trigger.setIsTrigger(true);
    trigger.setSize(size);
    trigger.setCenter({0, 0.5f, 0});
}

void AddSenses(engine::Scenode& body, GameAssets& assets, FriendlyManager& friendly,
               MemberBeaten& beaten, AnimationManager& animation) {
    auto& duel = body.AddComponent<PieceManager>();
    duel.playHitAnimation.Add(animation, [&animation] { animation.Fight(); });
    duel.currentLevel = friendly.currentLevel;
    duel.onEnemyHitPlayer = beaten.channel;
    duel.onPlayerHitEnemy = assets.onCrowdHitEnemy;
    auto& sensor = body.AddComponent<PieceSensor>();
    // A friend fights and gathers only as a member of the crowd; joining switches it on.
    sensor.setEnabled(false);
    sensor.isGamePlayStarted = &assets.isGamePlayStarted;
    sensor.onCollideWithPlayer = assets.onCollideWithPlayer;
    sensor.onPlayerHitBoss = assets.onFollowerHitBoss;
    sensor.enemyAhead.Add(
        [&assets](engine::Collider* enemy) { assets.onMemberContact.Raise(enemy); });
    sensor.enemyAhead.Add(duel, [&duel](engine::Collider* enemy) { duel.OnEnemyAhead(enemy); });
    sensor.enemyAhead.Add(duel, [&assets, &body](engine::Collider* enemy) {
        AnnounceKnock(assets.onKnockAt, body.transform(), *enemy);
    });
}

}  // namespace

engine::Template FriendTemplate::Make(GameAssets& assets, int level) {
    engine::Template friendPiece;
    friendPiece.name = "Friend";
    friendPiece.build = [&assets, level](engine::Scenode& root) {
        engine::World& world = root.world();
        engine::Scenode& body = world.CreateNode("Body", &root);
        AddBody(body);
        engine::Scenode& bob = world.CreateNode("Bob", &body);
        PieceTemplates::AddLook(bob, PieceTypes::Pawn, assets.pieceColors);
        auto& waiting = bob.AddComponent<PingPongMover>();
        waiting.magnitude = kBobHeight;
        waiting.speed = kBobsPerSecond;
        waiting.easeCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        auto& label = PieceTemplates::AddLabel(body, PieceTemplates::HeightOf(PieceTypes::Pawn),
                                               PieceTemplates::kNearLetterSize);
        label.currentLevel = engine::ValueRef<int>(level);
        label.OnPlayerLevelChanged(level);

        auto& animation = root.AddComponent<AnimationManager>();
        animation.currentAnimation = body.GetComponentInChildren<engine::Animator>();
        auto& friendly = root.AddComponent<FriendlyManager>();
        friendly.mesh = &body.transform();
        auto& walking = root.AddComponent<MemberWalking>();
        friendly.isWalking = walking.channel;
        // The crowd counts the member in; the member itself starts walking with the crowd.
        walking.channel.Register(
            friendly, [&assets](bool isWalking) { assets.onFriendWalking.Raise(isWalking); });
        walking.channel.Register(animation, [&animation](bool isWalking) {
            animation.OnPlayerMovingChanged(isWalking);
        });
        friendly.currentLevel = engine::ValueRef<int>(level);
        friendly.animationManager = &animation;
        friendly.body = body.GetComponent<engine::RigidBody>();
        // A member walks with the crowd: the bob stops and the look sits on its body again.
        // Its number goes too: the crowd shows one count for all its members.
        auto* number = label.text->node().GetComponent<engine::WorldLabel>();
        friendly.onAttachedToPlayer.Add(waiting, [&waiting, &bob, number] {
            waiting.setEnabled(false);
            bob.transform().setLocalPosition(engine::Vec3::Zero());
            number->setEnabled(false);
        });
        auto& beaten = root.AddComponent<MemberBeaten>();
        AddSenses(body, assets, friendly, beaten, animation);
        beaten.channel.Register(friendly, [&friendly, &assets, &body] {
            friendly.OnEnemyHitPlayer();
            assets.onMemberLost.Raise();
            assets.onMemberLostAt.Raise(body.transform().position());
        });
    };
    return friendPiece;
}
