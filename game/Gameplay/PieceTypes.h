#pragma once

// The shape of a piece; the value is the index of its template.
enum class PieceTypes { Pawn = 0, Rook = 1, Knight = 2, Bishop = 3, Queen = 4, King = 5 };
