#pragma once

#include "engine/core/Log.h"

// How many haptics the captured log says were asked for.
inline int VibrationLines(const engine::Log::Capture& log) {
    int count = 0;
    for (const auto& line : log.Lines()) {
        count += line.text.rfind("Vibration ", 0) == 0 ? 1 : 0;
    }
    return count;
}
