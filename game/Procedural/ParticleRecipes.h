#pragma once

#include "engine/render/ParticleSettings.h"

// The look of every particle effect of the game, as settings for a particle system.
namespace ParticleRecipes {

// Dust kicked up behind the running piece, for as long as it runs.
engine::ParticleSettings RunDust();
// A bright pop and a spreading ring around the player when a friend joins.
engine::ParticleSettings JoinPop();
engine::ParticleSettings JoinRing();
// A golden burst around the piece as it changes shape.
engine::ParticleSettings EvolutionBurst();
// Short hot sparks where two pieces clash.
engine::ParticleSettings KnockSparks();
// A soft puff where a crowd member is knocked off.
engine::ParticleSettings MemberPuff();
// A large burst where the boss goes down.
engine::ParticleSettings BossBurst();
// Confetti falling over the winner, in a warm and a cool half.
engine::ParticleSettings Confetti(bool warm);
// A grey cloud rising from the piece on a lost level.
engine::ParticleSettings LossPuff();

}  // namespace ParticleRecipes
