/*
 * Feeds HumanLimits a made-up clock, frame by frame, and measures what comes out against the
 * numbers of the PlayerTier it was built from. The first test times how late a changed decision
 * shows, the second follows the miss of each aim, and the last counts finger lifts and misread
 * numbers over long runs. Each loop builds a new HumanLimits per tier, so no delay or miss carries
 * over. The built-in tier serves as the contrast: no delay, no lifts and no misreads.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/HumanLimits.h"
#include "tools/PlayerTier.h"

namespace {

// When a decision made at `changeAt` first shows in the aim, playing at `fps`.
float FirstResponse(HumanLimits& hand, float changeAt, int fps) {
    const float frame = 1.0f / static_cast<float>(fps);
    for (int i = 0; i < fps * 3; ++i) {
        const float now = static_cast<float>(i) * frame;
        // The wish jumps from 0 to 1, so an aim above 0.5 can only belong to the new decision.
        const std::optional<float> aim = hand.Aim(now, now >= changeAt ? 1.0f : 0.0f);
        if (aim && *aim > 0.5f) {
            return now;
        }
    }
    // Nothing within three seconds gives -1, which falls below the lower bound in the caller.
    return -1.0f;
}

TEST(HumanLimits, ADecisionReachesTheFingerAfterTheReactionTimeAtAnyFrameRate) {
    const float changeAt = 1.0f;
    const int rates[] = {30, 60, 144, 1000};
    for (const PlayerTier& person : PlayerTier::People()) {
        PlayerTier steady = person;
        // A miss could push the aim across the 0.5 threshold and spoil the timing.
        steady.aimError = 0.0f;
        for (int fps : rates) {
            HumanLimits hand(steady, 3);
            const float responded = FirstResponse(hand, changeAt, fps);
            // Decisions closer together than 1/120 s share a slot, stamped with its first.
            EXPECT_GE(responded, changeAt + steady.reactionSeconds - 1.0f / 120.0f - 1e-4f)
                << person.name << " at " << fps;
            // A response can only be seen on a frame, so one frame of lateness is allowed: about
            // 0.033 s at 30 fps.
            EXPECT_LE(responded, changeAt + steady.reactionSeconds + 1.0f / fps + 1e-4f)
                << person.name << " at " << fps;
        }
    }
    HumanLimits builtIn(PlayerTier::kBuiltIn, 3);
    EXPECT_NEAR(FirstResponse(builtIn, changeAt, 60), changeAt, 1e-4f);
}

TEST(HumanLimits, TheAimMissesByNoMoreThanTheTierAllowsAndHoldsItsMissUntilItAimsElsewhere) {
    constexpr int kFramesPerAim = 90;
    for (const PlayerTier& person : PlayerTier::People()) {
        HumanLimits hand(person, 5);
        float largest = 0.0f;
        int aims = 0;
        std::optional<float> miss;
        for (int i = 0; i < 60 * kFramesPerAim; ++i) {
            if (i % kFramesPerAim == 0) {
                miss.reset();
            }
            // The lanes lie 2.4 apart, so an aim more than 1.0 from the chosen one is still the
            // old lane.
            const float chosen = (i / kFramesPerAim) % 2 ? 1.2f : -1.2f;
            const std::optional<float> aim = hand.Aim(static_cast<float>(i) / 60.0f, chosen);
            // Until the reaction has passed, the finger still aims at the previous lane.
            if (!aim || std::fabs(*aim - chosen) > 1.0f) {
                continue;
            }
            if (!miss) {
                miss = *aim - chosen;
                largest = std::max(largest, std::fabs(*miss));
                ++aims;
            }
            EXPECT_FLOAT_EQ(*aim - chosen, *miss) << person.name << " frame " << i;
        }
        EXPECT_EQ(aims, 60) << person.name;
        // Without this lower bound a hand that hardly misses would pass.
        EXPECT_GT(largest, person.aimError * 0.5f) << person.name;
        EXPECT_LE(largest, person.aimError + 1e-5f) << person.name;
    }
}

TEST(HumanLimits, FingersLiftAndNumbersAreMisreadAsOftenAsTheTierSays) {
    for (const PlayerTier& person : PlayerTier::People()) {
        HumanLimits hand(person, 9);
        int liftedFrames = 0;
        const int frames = 60 * 60 * 200;  // long enough for a few hundred lifts
        for (int i = 0; i < frames; ++i) {
            liftedFrames += hand.Lifted(static_cast<float>(i) / 60.0f) ? 1 : 0;
        }
        // The share of time spent lifted: 2 lifts a minute of 0.3 s each would give 0.01.
        const float expected = person.liftsPerMinute * person.liftSeconds / 60.0f;
        EXPECT_NEAR(static_cast<float>(liftedFrames) / frames, expected, expected * 0.25f)
            << person.name;
        int high = 0, low = 0;
        const int enemies = 20000;
        for (int i = 0; i < enemies; ++i) {
            const int misread = hand.Misread();
            high += misread > 0 ? 1 : 0;
            low += misread < 0 ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<float>(high + low) / enemies, person.misjudgeChance, 0.01f)
            << person.name;
        // Misreads must lean neither way: at a chance of 0.1, about 2000 are expected and the two
        // counts may differ by 400.
        EXPECT_NEAR(high, low, enemies * person.misjudgeChance * 0.2f) << person.name;
    }
    HumanLimits builtIn(PlayerTier::kBuiltIn, 9);
    for (int i = 0; i < 60 * 600; ++i) {
        ASSERT_FALSE(builtIn.Lifted(static_cast<float>(i) / 60.0f));
        ASSERT_EQ(builtIn.Misread(), 0);
    }
}

}  // namespace
