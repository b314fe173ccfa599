#pragma once

#include <vector>

#include "engine/core/Sprite.h"

// Pictures of the interface drawn in code, white on transparent so an Image's colour tints
// them. Each is made once and shared read-only by every session and thread.
class UiSprites {
public:
    static constexpr int kSwipeWidth = 240;
    static constexpr int kSwipeHeight = 160;
    static constexpr int kSwipeFrameCount = 4;

    // The swipe hint: a double-headed arrow across the top and a fingertip below it that
    // goes from the left end to the middle, the right end and back to the middle.
    static const std::vector<engine::Sprite>& SwipeHintFrames();
    // Where the fingertip's centre is in a frame, in pixels from the picture's top-left.
    static float SwipeFingerX(int frame);
    static float SwipeFingerY() { return kSwipeHeight * 0.66f; }
    static float SwipeArrowY() { return kSwipeHeight * 0.28f; }

    static constexpr int kBadgeSide = 96;
    // The pause button's faces: a dark round plate with two white bars while the game runs, and
    // with a white "play" triangle while the menu is open. Unlike the other pictures they carry
    // their own dark plate, so the white sign reads over a bright sky.
    static const engine::Sprite& PauseBadge();
    static const engine::Sprite& ResumeBadge();
};
