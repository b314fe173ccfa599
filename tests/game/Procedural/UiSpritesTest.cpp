/*
 * Checks the frames of the swipe hint pixel by pixel, using the positions that UiSprites itself
 * reports for finger and arrow. Shape is read from the alpha channel alone, since the colour
 * channels have to be white everywhere.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/Procedural/UiSprites.h"

namespace {

int AlphaAt(const engine::Sprite& sprite, float x, float y) {
    // Pixels lie row by row, four bytes each with alpha last, and fractional coordinates are cut
    // to whole pixels. In a sprite 10 wide, (2, 1) is pixel 12, whose alpha is byte 51.
    auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.width()) +
              static_cast<std::size_t>(x)) *
             4;
    return (*sprite.pixels())[i + 3];
}

TEST(UiSprites, SwipeFramesAreRepeatableWhiteShapesWithTheFingerMovingAlongTheArrow) {
    auto frames = UiSprites::SwipeHintFrames();
    auto again = UiSprites::SwipeHintFrames();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(UiSprites::kSwipeFrameCount));
    float left = UiSprites::SwipeFingerX(0), right = UiSprites::SwipeFingerX(2);
    float middle = UiSprites::SwipeFingerX(1), fingerY = UiSprites::SwipeFingerY();
    EXPECT_LT(left, middle);
    EXPECT_LT(middle, right);
    // The finger goes left, middle, right and back to the middle, so the loop of frames has no
    // jump.
    EXPECT_EQ(UiSprites::SwipeFingerX(3), middle);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        const engine::Sprite& frame = frames[f];
        ASSERT_FALSE(frame.empty());
        EXPECT_EQ(frame.width(), UiSprites::kSwipeWidth);
        EXPECT_EQ(frame.height(), UiSprites::kSwipeHeight);
        EXPECT_EQ(*frame.pixels(), *again[f].pixels());
        // Every pixel is white so the image colour alone decides the tint.
        const auto& rgba = *frame.pixels();
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            // The bitwise AND of three bytes is 255 only if all three are 255.
            ASSERT_EQ(rgba[i] & rgba[i + 1] & rgba[i + 2], 255);
        }
        EXPECT_EQ(AlphaAt(frame, 1, 1), 0);
        EXPECT_EQ(AlphaAt(frame, middle, UiSprites::SwipeArrowY()), 255);
        float x = UiSprites::SwipeFingerX(static_cast<int>(f));
        EXPECT_EQ(AlphaAt(frame, x, fingerY), 255);
        for (float other : {left, middle, right}) {
            // Two frames share the middle position, so places are told apart by their x, not by
            // the frame number.
            if (other != x) {
                EXPECT_EQ(AlphaAt(frame, other, fingerY), 0) << other;
            }
        }
    }
}

}  // namespace
