#pragma once

#include "engine/core/Color.h"

// The colours a level is dressed in. A level file may set any of them under "theme"
// ("skyZenith", "skyHorizon", "ground", "road", each [r, g, b] from 0 to 1); the rest keep
// these defaults: a clear day over grass and a slate road.
struct LevelTheme {
    engine::Color skyZenith{0.30f, 0.56f, 0.92f, 1.0f};
    engine::Color skyHorizon{0.80f, 0.90f, 0.98f, 1.0f};
    engine::Color ground{0.42f, 0.68f, 0.36f, 1.0f};
    engine::Color road{0.36f, 0.40f, 0.47f, 1.0f};
};
