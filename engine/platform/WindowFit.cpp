/*
 * Picks window size and fullscreen by a chain of early returns: unknown display, portrait display,
 * size that fits, then shrinking.
 */
#include "engine/platform/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowFit::Placement WindowFit::Fit(Size asked, Size display, Size usable) {
    if (display.width <= 0 || display.height <= 0) {
        return {asked, false};
    }
    if (display.height > display.width) {
        return {display, true};
    }
    const Size room = usable.width > 0 && usable.height > 0 ? usable : display;
    if (asked.width <= room.width && asked.height <= room.height) {
        return {asked, false};
    }
    // The smaller ratio wins so both sides fit: 540x960 in a 1366x768 room gives min(0.72, 2.28),
    // hence 389x691.
    const float scale = std::min(kShrunkShare * static_cast<float>(room.height) / asked.height,
                                 kShrunkShare * static_cast<float>(room.width) / asked.width);
    const Size shrunk{std::max(1, static_cast<int>(std::lround(asked.width * scale))),
                      std::max(1, static_cast<int>(std::lround(asked.height * scale)))};
    return {shrunk, false};
}

}  // namespace engine
