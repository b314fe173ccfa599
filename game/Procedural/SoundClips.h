#pragma once

#include "engine/audio/AudioClip.h"

// The game's sound effects, made from oscillators and a seeded noise source when first asked for,
// so that the game ships no sound files and every run sounds the same. Each is made once and shared
// read-only by every session and thread.
namespace SoundClips {

constexpr int SampleRate = 48000;

// A short percussive knock for a piece striking another.
const engine::AudioClip& Hit();
// A short falling glide for a crowd member knocked off.
const engine::AudioClip& Fall();
// A rising blip for a friend joining the crowd.
const engine::AudioClip& Join();
// A quick upward sweep with a ringing top for the player's piece changing shape.
const engine::AudioClip& Evolve();
// A bright rising arpeggio for a won level.
const engine::AudioClip& Win();
// A falling, darker phrase for a lost level.
const engine::AudioClip& Lose();

}  // namespace SoundClips
