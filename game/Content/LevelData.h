#pragma once

#include <string>

// One authored level as read from its file.
struct LevelData {
    std::string file;
    std::string name;
};
