#pragma once

#include <string>
#include <vector>

#include "app/DifficultyTable.h"

// Each tier's win rate by level as a line over the designed curve's bands (`--difficulty
// --plot FILE.png`): a level sits where it was meant to when each line runs inside its band.
class DifficultyPlot {
public:
    static bool Write(const std::vector<DifficultyTable::Row>& rows, const std::string& path,
                      std::string& error);
};
