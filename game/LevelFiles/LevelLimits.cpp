/*
 * Words a pair of bounds for messages, with the stream's default precision.
 */
#include "game/LevelFiles/LevelLimits.h"

#include <sstream>

std::string LevelLimits::Range(double low, double high) {
    std::ostringstream text;
    text << "from " << low << " to " << high;
    return text.str();
}
