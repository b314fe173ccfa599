#pragma once

namespace engine {
class Animator;
}

// The state machine of a chess piece: Idle (default), Walk, Fight, Win, Lose and Slide, reached
// by the triggers "idle", "walk", "fight", "win", "lose" and the bool "isSlide". A fight falls
// back to Idle after one pass, so a piece never freezes in its strike.
namespace PieceAnimatorController {

// Adds the states and transitions to an animator that has none yet.
void Fill(engine::Animator& animator);

}  // namespace PieceAnimatorController
