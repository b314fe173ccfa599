#pragma once

#include <filesystem>

// The level folder the game ships, as the rigs and the picture tests play it.
inline std::filesystem::path ShippedLevelDir() {
    return std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";
}
