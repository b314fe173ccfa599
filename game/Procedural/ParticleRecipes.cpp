/*
 * Builds a fresh settings value for each particle effect; nothing here emits particles or keeps
 * state. All recipes but the running dust start from OnDemand, directly or through BurstOnPlay,
 * and then override single fields. Later assignments win, so a recipe's own values must come after
 * the helper call. Recipes that set neither a rate nor a burst leave the number of particles to
 * whoever fires them.
 */
#include "game/Procedural/ParticleRecipes.h"

using engine::AnimationCurve;
using engine::Color;
using engine::EmissionShape;
using engine::ParticleBlend;
using engine::ParticleSettings;

namespace {

// Fired by hand when its moment comes: no emission of its own, one short cycle.
ParticleSettings OnDemand(int amount) {
    ParticleSettings s;
    s.amount = amount;
    s.playOnAwake = false;
    s.looping = false;
    s.rateOverTime = 0.0f;
    return s;
}

// A burst that plays whenever its node is shown or it is played again.
ParticleSettings BurstOnPlay(int count) {
    // The count serves as both the amount and the size of the burst, so the burst never asks for
    // more than the amount.
    ParticleSettings s = OnDemand(count);
    s.playOnAwake = true;
    s.duration = 0.1f;
    s.bursts = {{0.0f, count, 1, 0.0f}};
    return s;
}

// Only alpha changes between the keys, so the hue stays as given. With holdUntil at 0.4 the colour
// stays full for the first 40 percent of a particle's life and is clear at the end; with the
// default of 0 the first two keys coincide and the fade begins at once.
std::vector<engine::ColorKey> FadeOut(const Color& color, float holdUntil = 0.0f) {
    Color clear = color;
    clear.a = 0.0f;
    return {{0.0f, color}, {holdUntil, color}, {1.0f, clear}};
}

}  // namespace

namespace ParticleRecipes {

ParticleSettings RunDust() {
    // Starts from plain settings rather than OnDemand, so looping and playOnAwake keep the
    // defaults of ParticleSettings.
    ParticleSettings s;
    s.amount = 80;
    // At 45 a second and at most 0.8 seconds of life, about 36 particles are alive at once, well
    // under the amount of 80.
    s.rateOverTime = 45.0f;
    s.shape.type = EmissionShape::Box;
    // Pieces face +z, so the negative z here and in the direction puts the dust behind the runner
    // and sends it backward.
    s.shape.position = {0.0f, 0.05f, -0.25f};
    s.shape.scale = {0.5f, 0.0f, 0.2f};
    s.direction = {0.0f, 1.0f, -0.6f};
    s.spread = 35.0f;
    s.lifetime = {0.45f, 0.8f};
    s.startSpeed = {0.4f, 1.0f};
    s.startSize = {0.18f, 0.32f};
    s.startColor = {Color(0.86f, 0.80f, 0.68f, 0.55f), Color(0.76f, 0.70f, 0.60f, 0.45f)};
    s.damping = 2.5f;
    // An upward pull, so the dust drifts up instead of settling.
    s.gravity = {0.0f, 0.6f, 0.0f};
    s.colorOverLife = FadeOut(Color::White(), 0.2f);
    s.sizeOverLife = AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
    return s;
}

ParticleSettings JoinPop() {
    ParticleSettings s = BurstOnPlay(28);
    s.shape.type = EmissionShape::Sphere;
    s.shape.position = {0.0f, 0.7f, 0.0f};
    s.shape.radius = 0.2f;
    s.lifetime = {0.35f, 0.55f};
    s.startSpeed = {2.0f, 3.5f};
    s.startSize = {0.14f, 0.26f};
    s.startColor = {Color(1.0f, 1.0f, 0.9f, 1.0f), Color(1.0f, 0.85f, 0.4f, 1.0f)};
    s.damping = 4.0f;
    s.colorOverLife = FadeOut(Color::White(), 0.4f);
    s.sizeOverLife = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings JoinRing() {
    ParticleSettings s = BurstOnPlay(40);
    s.shape.type = EmissionShape::Ring;
    s.shape.position = {0.0f, 0.15f, 0.0f};
    s.shape.radius = 0.35f;
    s.lifetime = {0.45f, 0.5f};
    // Speed and lifetime vary very little, so the particles travel outward together and keep the
    // shape of a thin ring; wider ranges would smear it into a disc.
    s.startSpeed = {3.2f, 3.4f};
    s.startSize = {0.16f, 0.18f};
    s.startColor = {Color(0.55f, 0.85f, 1.0f, 0.9f), Color(0.55f, 0.85f, 1.0f, 0.9f)};
    s.damping = 3.0f;
    s.colorOverLife = FadeOut(Color::White(), 0.3f);
    return s;
}

ParticleSettings EvolutionBurst() {
    // Has a burst but is not built on BurstOnPlay: playOnAwake stays false, so the 70 particles
    // wait for an explicit play.
    ParticleSettings s = OnDemand(90);
    s.duration = 0.1f;
    s.bursts = {{0.0f, 70, 1, 0.0f}};
    s.shape.type = EmissionShape::Sphere;
    s.shape.position = {0.0f, 0.9f, 0.0f};
    s.shape.radius = 0.4f;
    s.lifetime = {0.6f, 1.0f};
    s.startSpeed = {2.5f, 5.0f};
    s.startSize = {0.15f, 0.32f};
    s.startColor = {Color(1.0f, 0.9f, 0.35f, 1.0f), Color(1.0f, 0.6f, 0.15f, 1.0f)};
    s.gravity = {0.0f, -4.0f, 0.0f};
    s.damping = 1.5f;
    s.colorOverLife = FadeOut(Color::White(), 0.5f);
    s.sizeOverLife = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings KnockSparks() {
    // No rate or burst follows, so the code that fires the sparks decides how many appear at each
    // clash.
    ParticleSettings s = OnDemand(160);
    s.shape.type = EmissionShape::Sphere;
    s.shape.radius = 0.1f;
    s.lifetime = {0.2f, 0.4f};
    s.startSpeed = {4.0f, 8.0f};
    s.startSize = {0.08f, 0.16f};
    s.startColor = {Color(1.0f, 1.0f, 0.8f, 1.0f), Color(1.0f, 0.75f, 0.3f, 1.0f)};
    s.gravity = {0.0f, -12.0f, 0.0f};
    s.damping = 2.0f;
    // Written out instead of using FadeOut because the hue moves too, from white to orange, while
    // alpha drops to zero.
    s.colorOverLife = {{0.0f, Color::White()}, {1.0f, Color(1.0f, 0.4f, 0.1f, 0.0f)}};
    s.blend = ParticleBlend::Additive;
    s.sprite = engine::ParticleSprite::Square;
    return s;
}

ParticleSettings MemberPuff() {
    ParticleSettings s = OnDemand(60);
    s.shape.type = EmissionShape::Sphere;
    s.shape.position = {0.0f, 0.5f, 0.0f};
    s.shape.radius = 0.3f;
    s.lifetime = {0.5f, 0.8f};
    s.startSpeed = {0.6f, 1.6f};
    s.startSize = {0.35f, 0.55f};
    s.startColor = {Color(0.95f, 0.95f, 0.95f, 0.7f), Color(0.8f, 0.8f, 0.85f, 0.6f)};
    s.damping = 3.0f;
    s.colorOverLife = FadeOut(Color::White(), 0.3f);
    s.sizeOverLife = AnimationCurve::Linear(0.0f, 0.8f, 1.0f, 1.6f);
    return s;
}

ParticleSettings BossBurst() {
    ParticleSettings s = OnDemand(220);
    s.shape.type = EmissionShape::Sphere;
    s.shape.position = {0.0f, 1.2f, 0.0f};
    s.shape.radius = 0.6f;
    s.lifetime = {0.8f, 1.4f};
    s.startSpeed = {5.0f, 10.0f};
    s.startSize = {0.2f, 0.45f};
    s.startColor = {Color(1.0f, 0.95f, 0.5f, 1.0f), Color(1.0f, 0.35f, 0.2f, 1.0f)};
    s.gravity = {0.0f, -6.0f, 0.0f};
    s.damping = 1.8f;
    s.colorOverLife = FadeOut(Color::White(), 0.5f);
    s.sizeOverLife = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.4f);
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings Confetti(bool warm) {
    ParticleSettings s = OnDemand(200);
    s.duration = 1.2f;
    s.rateOverTime = 70.0f;
    // 60 at once plus 70 a second for 1.2 seconds makes about 144 pieces, within the amount of
    // 200. The shortest life of 2 seconds outlasts the emission, so they are all in the air
    // together for a moment.
    s.bursts = {{0.0f, 60, 1, 0.0f}};
    s.shape.type = EmissionShape::Box;
    s.shape.scale = {5.0f, 0.5f, 3.0f};
    s.direction = engine::Vec3::Up();
    s.spread = 70.0f;
    s.lifetime = {2.0f, 3.0f};
    s.startSpeed = {1.0f, 3.5f};
    s.startSize = {0.14f, 0.22f};
    // The flag picks only the colours, so the warm and cool halves move alike.
    s.startColor =
        warm ? engine::ColorRange{Color(1.0f, 0.2f, 0.3f, 1.0f), Color(1.0f, 0.85f, 0.1f, 1.0f)}
             : engine::ColorRange{Color(0.2f, 0.9f, 0.4f, 1.0f), Color(0.25f, 0.45f, 1.0f, 1.0f)};
    s.gravity = {0.0f, -3.0f, 0.0f};
    s.damping = 1.2f;
    s.colorOverLife = FadeOut(Color::White(), 0.8f);
    s.sprite = engine::ParticleSprite::Square;
    return s;
}

ParticleSettings LossPuff() {
    ParticleSettings s = OnDemand(60);
    s.bursts = {{0.0f, 45, 1, 0.0f}};
    s.duration = 0.1f;
    s.shape.type = EmissionShape::Sphere;
    s.shape.position = {0.0f, 0.6f, 0.0f};
    s.shape.radius = 0.4f;
    s.lifetime = {1.0f, 1.6f};
    s.startSpeed = {0.5f, 1.8f};
    s.startSize = {0.45f, 0.7f};
    s.startColor = {Color(0.42f, 0.42f, 0.46f, 0.75f), Color(0.55f, 0.55f, 0.58f, 0.65f)};
    // Positive y makes the cloud climb, where the bursts above are pulled down.
    s.gravity = {0.0f, 0.8f, 0.0f};
    s.damping = 2.0f;
    s.colorOverLife = FadeOut(Color::White(), 0.3f);
    s.sizeOverLife = AnimationCurve::Linear(0.0f, 0.7f, 1.0f, 2.0f);
    return s;
}

}  // namespace ParticleRecipes
