#pragma once

#include <array>

#include "game/Presentation/PieceClips.h"

namespace engine {
class Animator;
}

// The state machine of a chess piece: Idle (default), Walk, Fight, Win, Lose and Slide, reached
// by the triggers "idle", "walk", "fight", "win", "lose" and the bool "isSlide". A fight falls
// back to Idle after one pass, so a piece never freezes in its strike. Each state plays the
// shape's clip of the same name, cross-faded from the state before.
namespace PieceAnimatorController {

inline constexpr std::array<const char*, 6> kStateNames = {"Idle", "Walk", "Fight",
                                                           "Win",  "Lose", "Slide"};

// Adds the states and transitions to an animator that has none yet, and gives each state its
// clip from `clips` (a state without one keeps its node still).
void Fill(engine::Animator& animator, const PieceClips::Clips& clips = {});

}  // namespace PieceAnimatorController
