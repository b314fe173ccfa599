#pragma once

#include "engine/render/MaterialProperties.h"

namespace engine {

// Values one renderer lays over its materials' own (a piece's "_Tint"), so that renderers
// sharing a material can still look different without copying it.
class MaterialPropertyBlock : public MaterialProperties {};

}  // namespace engine
