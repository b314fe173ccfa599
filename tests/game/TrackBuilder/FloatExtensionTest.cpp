/*
 * Pins down the number helpers: rounding to a digit count with ties to even, an inclusive range
 * test and a linear remap. The cases sit on values where float arithmetic or a boundary would
 * expose a different rule.
 */
#include "game/TrackBuilder/FloatExtension.h"

#include <gtest/gtest.h>

using Brevane::TrackBuilder::FloatExtension;

namespace {

TEST(FloatExtensionTest, RoundGoesToTheEvenNeighbourOnExactHalves) {
    struct Case {
        float value;
        int digits;
        float expected;
        const char* why;
    };
    const Case cases[] = {
        {1.25f, 1, 1.2f, "12.5 is an exact half: down to the even 12"},
        {1.35f, 1, 1.4f, "the float product is exactly 13.5: up to the even 14"},
        {7.0f, 0, 7.0f, "whole numbers stay"},
        {2.5f, 0, 2.0f, "half to even, down"},
        {3.5f, 0, 4.0f, "half to even, up"},
        {-2.5f, 0, -2.0f, "negative half to even"},
        {-1.5f, 0, -2.0f, "negative half to even, away from zero"},
        {-1.2f, 0, -1.0f, "negative, nearest"},
        {2.6f, 0, 3.0f, "positive, nearest"},
        {0.49999997f, 0, 0.0f, "just below a half: adding 0.5 in float would give 1"},
        {8388609.0f, 0, 8388609.0f, "odd whole number above 2^23: float v + 0.5 would round up"},
        {1234.5678f, -2, 1200.0f, "negative digits round to hundreds"},
    };
    // The value is scaled by a power of ten, rounded and scaled back: 1234.5678 with -2 digits
    // becomes 12.345678, then 12, then 1200. The comparison is exact, so a result one float step
    // off fails.
    for (const Case& c : cases) {
        EXPECT_EQ(FloatExtension::Round(c.value, c.digits), c.expected) << c.why;
    }
}

TEST(FloatExtensionTest, BetweenIncludesBothEnds) {
    EXPECT_TRUE(FloatExtension::Between(5.0f, 5.0f, 5.0f));
    EXPECT_TRUE(FloatExtension::Between(6.0f, 5.0f, 6.0f));
    EXPECT_FALSE(FloatExtension::Between(4.99f, 5.0f, 6.0f));
    EXPECT_FALSE(FloatExtension::Between(6.01f, 5.0f, 6.0f));
}

// Results may leave the target range: 15 in 0..10 is 1.5 of the way, giving 150. A falling target
// works as well: 2 in 0..4 is half way from 10 to -10, which is 0.
TEST(FloatExtensionTest, RemapIsLinearAndUnclamped) {
    EXPECT_EQ(FloatExtension::Remap(5.0f, 0.0f, 10.0f, 0.0f, 100.0f), 50.0f);
    EXPECT_EQ(FloatExtension::Remap(15.0f, 0.0f, 10.0f, 0.0f, 100.0f), 150.0f);
    EXPECT_EQ(FloatExtension::Remap(2.0f, 0.0f, 4.0f, 10.0f, -10.0f), 0.0f);
}

}  // namespace
