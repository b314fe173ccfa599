/*
 * Puts the generated sounds through one table of checks: sample rate, length, loudness, a quiet
 * first sample and repeatability. The table holds function pointers, so covering another clip
 * takes one more row with its length range.
 */
#include "game/Procedural/SoundClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(SoundClips, EachClipIsAudibleInRangeStartsWithoutAClickAndIsTheSameEveryTime) {
    struct Case {
        const engine::AudioClip& (*make)();
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        // clip             length range (s)
        {&SoundClips::Hit, 0.03f, 0.15f}, {&SoundClips::Join, 0.05f, 0.25f},
        {&SoundClips::Fall, 0.15f, 0.4f}, {&SoundClips::Evolve, 0.2f, 0.7f},
        {&SoundClips::Win, 0.5f, 1.5f},   {&SoundClips::Lose, 0.5f, 1.5f},
    };
    for (const Case& c : cases) {
        // A copy, not a reference: it keeps the first call's samples, so the last check really
        // compares two calls.
        const engine::AudioClip clip = c.make();
        SCOPED_TRACE(clip.name());
        EXPECT_EQ(clip.sampleRate(), SoundClips::SampleRate);
        EXPECT_GE(clip.lengthSeconds(), c.minSeconds);
        EXPECT_LE(clip.lengthSeconds(), c.maxSeconds);

        float peak = 0.0f;
        for (float sample : clip.samples()) {
            ASSERT_TRUE(std::isfinite(sample));
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(std::abs(clip.samples().front()), 0.05f);
        EXPECT_EQ(c.make().samples(), clip.samples());
    }
}

}  // namespace
