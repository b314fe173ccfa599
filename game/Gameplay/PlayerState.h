#pragma once

// What a piece of the player's side is doing; the value is the number sent to listeners.
enum class PlayerState { Idle = 0, Walk = 1, Fight = 2, Win = 3, Lose = 4, slide = 5 };
