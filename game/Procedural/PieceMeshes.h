#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "game/Gameplay/PieceTypes.h"

// The bodies of the six chess pieces, made in code: turned profiles for the Pawn, Rook, Bishop,
// Queen and King, a carved head on a turned base for the Knight. Each stands on the origin,
// exactly 1 unit tall, centred on the y axis, no wider than 0.8, with its face (the Knight's
// muzzle, the Bishop's slit) turned to +z.
enum class PieceDetail { Full, Middle, Far };

class PieceMeshes {
public:
    // A fresh mesh each call; callers that show many pieces should build each type once. The
    // middle and far cuts have the same outline, each a few times fewer vertices than the one
    // before.
    static std::shared_ptr<engine::Mesh> Build(PieceTypes type,
                                               PieceDetail detail = PieceDetail::Full);
    // The mesh of each type at full detail, its far detail the middle cut and the middle cut's
    // the far cut, built on first use and shared from then on.
    static const std::shared_ptr<engine::Mesh>& Shared(PieceTypes type);
};
