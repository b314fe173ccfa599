#pragma once

#include <string>
#include <vector>

#include "app/LevelProof.h"

// The built-in player's margin over each level's boss as a bar chart (`--plot FILE.png`): the
// shape of the difficulty curve at a glance. Green bars were won, red ones were not.
class MarginPlot {
public:
    static bool Write(const std::vector<LevelProof::Row>& rows, const std::string& path,
                      std::string& error);
};
