#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/Assets/GameAssets.h"
#include "game/Composition/FeedbackComposition.h"
#include "game/Composition/PlayerComposition.h"
#include "game/Managers/SoundSet.h"

// What every hit looks like: the dust behind the running piece, the pop and ring of a join,
// the burst, scale pop and chime of an evolution, sparks on every knock, a puff for a member
// knocked off, the boss's big burst, confetti on a win and a grey puff on
// a loss. Effects draw only; they never touch the gameplay's random numbers or its state.
class EffectsComposition {
public:
    EffectsComposition(engine::World& world, GameAssets& assets, PlayerComposition& player,
                       FeedbackComposition& feedback);

    engine::ParticleSystem* dust = nullptr;
    engine::ParticleSystem* joinPop = nullptr;
    engine::ParticleSystem* joinRing = nullptr;
    engine::ParticleSystem* evolution = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    engine::ParticleSystem* memberPuff = nullptr;
    engine::ParticleSystem* bossBurst = nullptr;
    engine::ParticleSystem* confettiWarm = nullptr;
    engine::ParticleSystem* confettiCool = nullptr;
    engine::ParticleSystem* lossPuff = nullptr;

private:
    engine::ParticleSystem& AddSystem(engine::Scenode& node, const engine::ParticleSettings& look);
    engine::ParticleSystem& AddLoose(const char* name, const engine::ParticleSettings& look);
    void WireRun(GameAssets& assets);
    void WireHits(GameAssets& assets);
    void WireEnds(GameAssets& assets);
    void Evolve();
    void BossDown();
    void Celebrate();
    static void Restart(engine::ParticleSystem& system, const engine::Vec3& at);
    static void BurstAt(engine::ParticleSystem& system, const engine::Vec3& at, int count);

    engine::World& _world;
    GameAssets& _assets;
    PlayerComposition& _player;
    FeedbackComposition& _feedback;
    engine::Scenode* _loose = nullptr;
    Brevane::Managers::SoundSet* _evolveSound = nullptr;
};
