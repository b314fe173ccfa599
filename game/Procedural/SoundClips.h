#pragma once

#include "engine/audio/AudioClip.h"

// The game's sound effects, made from oscillators and a seeded noise source at start-up so
// that the game ships no sound files and every run sounds the same.
namespace SoundClips {

constexpr int SampleRate = 48000;

// A short percussive knock for a piece striking another.
engine::AudioClip Hit();
// A short falling glide for a crowd member knocked off.
engine::AudioClip Fall();
// A rising blip for a friend joining the crowd.
engine::AudioClip Join();
// A quick upward sweep with a ringing top for the player's piece changing shape.
engine::AudioClip Evolve();
// A bright rising arpeggio for a won level.
engine::AudioClip Win();
// A falling, darker phrase for a lost level.
engine::AudioClip Lose();

}  // namespace SoundClips
