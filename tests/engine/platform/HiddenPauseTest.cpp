/*
 * Checks that hiding the screen sets the time scale to 0 and pauses the mixer, and that showing it
 * brings back the scale held before. Each case feeds its reports in order to one HiddenPause with
 * a fresh Time and AudioMixer, looking after each hide and again at the end. Time and mixer are
 * handed in on each call, and the mixer may be null.
 */
#include "engine/platform/HiddenPause.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace {

using engine::AudioMixer;
using engine::HiddenPause;
using engine::Time;

TEST(HiddenPause, HidingStopsTimeAndSoundAndShowingRestoresWhatWasThere) {
    struct Case {
        const char* note;
        float scaleBefore;          // set by the game before the screen is hidden
        std::vector<bool> changes;  // what the platform reports, in order
        float scaleWhileHidden;
        float scaleAfter;
    };
    const std::vector<Case> cases = {
        {"running", 1.0f, {true, false}, 0.0f, 1.0f},
        {"paused from the menu stays paused", 0.0f, {true, false}, 0.0f, 0.0f},
        {"slowed down", 0.5f, {true, false}, 0.0f, 0.5f},
        {"repeated reports count once", 1.0f, {true, true, false, false}, 0.0f, 1.0f},
        {"shown without being hidden", 0.7f, {false}, 0.7f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Time time;
        time.setTimeScale(c.scaleBefore);
        AudioMixer mixer;
        HiddenPause pause;
        for (std::size_t i = 0; i < c.changes.size(); ++i) {
            // With {true, true, false, false} the second hide meets a scale of 0 already; saving
            // that one would bring back 0 instead of 1.
            pause.SetHidden(c.changes[i], time, &mixer);
            if (c.changes[i]) {
                EXPECT_EQ(time.timeScale(), c.scaleWhileHidden);
                EXPECT_TRUE(mixer.outputPaused());
                EXPECT_TRUE(pause.holding());
            }
        }
        EXPECT_EQ(time.timeScale(), c.scaleAfter);
        EXPECT_FALSE(mixer.outputPaused());
        EXPECT_FALSE(pause.holding());
    }
}

TEST(HiddenPause, ARunWithoutSoundStillHoldsTime) {
    Time time;
    HiddenPause pause;
    pause.SetHidden(true, time, nullptr);
    EXPECT_EQ(time.timeScale(), 0.0f);
    pause.SetHidden(false, time, nullptr);
    EXPECT_EQ(time.timeScale(), 1.0f);
}

}  // namespace
