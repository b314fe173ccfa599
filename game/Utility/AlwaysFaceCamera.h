#pragma once

#include "game/Utility/LookAtCamera.h"

// The same billboard under the name the piece labels' set-up uses.
class AlwaysFaceCamera : public LookAtCamera {};
