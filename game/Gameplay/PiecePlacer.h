#pragma once

#include "engine/scene/Behaviour.h"

// Marks a spot where the level designer means a piece to stand; it does nothing by itself.
class PiecePlacer : public engine::Behaviour {};
