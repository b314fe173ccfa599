#pragma once

#include <cstdint>

// The side whose colour a piece wears.
enum class PieceType : std::int32_t { Player = 0, Enemy = 1 };
