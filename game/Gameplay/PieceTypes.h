#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

// The shape of a piece; the value is the index of its template.
enum class PieceTypes { Pawn = 0, Rook = 1, Knight = 2, Bishop = 3, Queen = 4, King = 5 };

// The shapes by name, in value order, as level files spell them.
inline constexpr std::array<std::string_view, 6> kPieceTypeNames{"Pawn",   "Rook",  "Knight",
                                                                 "Bishop", "Queen", "King"};

// The name of stage `stage`, held to the shapes there are; the views are of literals, so they
// end in a null.
inline const char* PieceTypeName(int stage) {
    const int last = static_cast<int>(kPieceTypeNames.size()) - 1;
    return kPieceTypeNames[static_cast<std::size_t>(std::clamp(stage, 0, last))].data();
}

inline std::optional<PieceTypes> PieceTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kPieceTypeNames.size(); ++i) {
        if (kPieceTypeNames[i] == name) {
            return static_cast<PieceTypes>(i);
        }
    }
    return std::nullopt;
}

// The levels one piece shape stands for: 1-3 Pawn, 4-6 Rook, ... 16 and up King.
inline constexpr int kLevelsPerPieceType = 3;

inline PieceTypes PieceTypeForLevel(int level) {
    const int band =
        std::clamp((level - 1) / kLevelsPerPieceType, 0, static_cast<int>(PieceTypes::King));
    return static_cast<PieceTypes>(band);
}
