/*
 * Builds the game's particle systems and binds effects to the channels and callbacks that call for
 * them. Systems that belong to the player hang on the player's nodes; the loose ones share one
 * parent and are moved to the spot just before they fire. BurstAt asks for a fixed number of
 * particles per event, while Restart runs a whole effect afresh. The handlers capture this object
 * and look up the player when raised, so both must still be there by then.
 */
#include "game/Composition/EffectsComposition.h"

#include "engine/tween/TweenSystem.h"
#include "game/Procedural/ParticleRecipes.h"
#include "game/Procedural/SoundClips.h"

namespace {

constexpr int kSparksPerKnock = 26;
constexpr int kPuffPerMember = 18;
constexpr int kBossBurstCount = 200;
// The scale pop of a new shape: how much larger at its peak, and for how long.
constexpr float kEvolvePunch = 0.35f;
constexpr float kEvolvePunchSeconds = 0.4f;
// Confetti starts over the winner and a little ahead, so it falls through the end camera's view.
constexpr engine::Vec3 kConfettiAbove{0.0f, 3.0f, 0.0f};
constexpr float kConfettiAhead = 1.5f;

}  // namespace

EffectsComposition::EffectsComposition(engine::World& world, GameAssets& assets,
                                       PlayerComposition& player, FeedbackComposition& feedback)
    : _world(world), _assets(assets), _player(player), _feedback(feedback) {
    _evolveSound = &assets.registry.Get<Brevane::Managers::SoundSet>("evolveSound");
    // Assigning the list replaces whatever the shared set held, so it ends up with exactly this
    // one clip.
    _evolveSound->soundsElements = {&SoundClips::Evolve()};
    _evolveSound->isOnePlayShoot = true;
    world.Build([&] {
        dust = &AddSystem(*player.duel->fxObject, ParticleRecipes::RunDust());
        // No handler is bound here for the two join systems: they sit on the manager's own join
        // effect node.
        joinPop = &AddSystem(*player.manager->onJoinFX, ParticleRecipes::JoinPop());
        joinRing = &AddSystem(*player.manager->onJoinFX, ParticleRecipes::JoinRing());
        evolution = &AddSystem(world.CreateNode("EvolutionEffect", player.piece),
                               ParticleRecipes::EvolutionBurst());
        // AddLoose parents its nodes to this one, so it has to exist before the first of those
        // calls.
        _loose = &world.CreateNode("Effects");
        sparks = &AddLoose("KnockSparks", ParticleRecipes::KnockSparks());
        memberPuff = &AddLoose("MemberPuff", ParticleRecipes::MemberPuff());
        bossBurst = &AddLoose("BossBurst", ParticleRecipes::BossBurst());
        confettiWarm = &AddLoose("ConfettiWarm", ParticleRecipes::Confetti(true));
        confettiCool = &AddLoose("ConfettiCool", ParticleRecipes::Confetti(false));
        lossPuff = &AddLoose("LossPuff", ParticleRecipes::LossPuff());
    });
    // Wiring waits for the build above, because each Register call dereferences a system pointer
    // that is set there.
    WireRun(assets);
    WireHits(assets);
    WireEnds(assets);
}

engine::ParticleSystem& EffectsComposition::AddSystem(engine::Scenode& node,
                                                      const engine::ParticleSettings& look) {
    auto& system = node.AddComponent<engine::ParticleSystem>();
    system.settings = look;
    return system;
}

engine::ParticleSystem& EffectsComposition::AddLoose(const char* name,
                                                     const engine::ParticleSettings& look) {
    return AddSystem(_world.CreateNode(name, _loose), look);
}

// The dust follows the piece's feet only while it actually runs.
void EffectsComposition::WireRun(GameAssets& assets) {
    assets.onMoveChanged.Register(*dust, [this](bool moving) {
        if (moving) {
            dust->Play();
        } else {
            dust->Stop();
        }
    });
    _player.evolution->evolutionFX.Add([this] { Evolve(); });
}

void EffectsComposition::WireHits(GameAssets& assets) {
    assets.onKnockAt.Register(*sparks,
                              [this](engine::Vec3 at) { BurstAt(*sparks, at, kSparksPerKnock); });
    assets.onMemberLostAt.Register(
        *memberPuff, [this](engine::Vec3 at) { BurstAt(*memberPuff, at, kPuffPerMember); });
}

void EffectsComposition::WireEnds(GameAssets& assets) {
    // The boss burst answers the player's own win, while the confetti waits for the level's win,
    // which the game manager relays.
    assets.playerWon.Register(*bossBurst, [this] { BossDown(); });
    assets.onLevelWin.Register(*confettiWarm, [this] { Celebrate(); });
    // The piece's position is read when the loss is raised, not now, so the puff appears where the
    // piece ended.
    assets.onLevelFail.Register(
        *lossPuff, [this] { Restart(*lossPuff, _player.piece->transform().position()); });
}

// The gameplay flag below holds back only the scale pop: the burst restarts on every call, and the
// chime plays whenever there is an audio player.
void EffectsComposition::Evolve() {
    evolution->Stop();
    evolution->Play();
    // Only a shape won during the run pops; the one set up at a level's start keeps its size
    // for whatever sizes it next.
    engine::Scenode* shown = _player.evolution->currentObject.Get();
    if (shown && _assets.isGamePlayStarted.Value()) {
        engine::TweenSystem::In(_world).PunchScale(*shown, engine::Vec3::One() * kEvolvePunch,
                                                   kEvolvePunchSeconds, 4);
    }
    if (_feedback.audio) {
        _feedback.audio->PlaySound(*_evolveSound);
    }
}

// The first boss contact of a won finale: the boss is knocked over where it stands.
void EffectsComposition::BossDown() {
    if (engine::Scenode* boss = _world.FindWithTag("Boss")) {
        BurstAt(*bossBurst, boss->transform().position(), kBossBurstCount);
    }
}

// The height is added along the world's axes and the lead along the piece's forward. A piece at
// (0, 0, 10) with forward (0, 0, 1) gives (0, 3, 11.5), and both colours start from that one
// point.
void EffectsComposition::Celebrate() {
    const engine::Transform& piece = _player.piece->transform();
    engine::Vec3 at = piece.position() + kConfettiAbove + piece.forward() * kConfettiAhead;
    Restart(*confettiWarm, at);
    Restart(*confettiCool, at);
}

void EffectsComposition::Restart(engine::ParticleSystem& system, const engine::Vec3& at) {
    system.transform().setPosition(at);
    system.Stop();
    system.Play();
}

void EffectsComposition::BurstAt(engine::ParticleSystem& system, const engine::Vec3& at,
                                 int count) {
    // Emit is given only a count, so the place must be set first. Two knocks in a row ask for 26
    // sparks each, every time after moving the system to that knock's own point.
    system.transform().setPosition(at);
    system.Emit(count);
}
