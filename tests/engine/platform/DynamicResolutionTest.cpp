#include "engine/platform/DynamicResolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using engine::DynamicResolution;

constexpr float kBudget = 1.0f / 60.0f;

// What drawing one frame costs at a scale: a fixed part and a part that grows with the pixels.
using Device = std::function<float(float scale)>;

Device Drawing(float fixedMs, float fullPixelsMs) {
    return [=](float scale) { return (fixedMs + fullPixelsMs * scale * scale) / 1000.0f; };
}

struct Played {
    float finalScale = 1.0f;
    float lowestScale = 1.0f;
    float lateShare = 0.0f;  // of the frames that took longer than the budget
    int changes = 0;
};

constexpr float kUncapped = 0.0f;

// Plays `seconds` of frames on a device, the governor's scale feeding back into each frame's cost.
// Under a cap a frame waits for the next of so many refreshes a second, as a phone's browser
// does at 60 (and at 30 when it saves the battery).
Played Play(DynamicResolution& resolution, const Device& device, float refreshHz, float seconds) {
    Played run;
    int frames = 0, late = 0;
    for (float clock = 0.0f; clock < seconds; ++frames) {
        float frame = device(resolution.scale());
        if (refreshHz > 0.0f) {
            frame = std::ceil(frame * refreshHz - 1e-3f) / refreshHz;
        }
        late += frame > kBudget * 1.001f ? 1 : 0;
        clock += frame;
        run.changes += resolution.AddFrame(frame) ? 1 : 0;
        run.lowestScale = std::min(run.lowestScale, resolution.scale());
    }
    run.finalScale = resolution.scale();
    run.lateShare = static_cast<float>(late) / static_cast<float>(frames);
    return run;
}

TEST(DynamicResolution, SettlesOnTheSharpestScaleTheDeviceDrawsInItsBudget) {
    struct Case {
        const char* note;
        Device device;
        float refreshHz;
        float minimumScale;
        float settledScale;
        float mostLateShare;
        int mostChanges;  // over the minute, tries included
    };
    const std::vector<Case> cases = {
        {"fast enough: never leaves every pixel", Drawing(4, 10), 60, 0.5f, 1.0f, 0.0f, 0},
        {"uncapped, fast enough", Drawing(4, 10), kUncapped, 0.5f, 1.0f, 0.0f, 0},
        {"too slow at every pixel, uncapped", Drawing(4, 17), kUncapped, 0.5f, 0.8f, 0.08f, 20},
        // A try at 0.9 misses the refresh, and each failed try waits twice as long for the next.
        {"too slow at every pixel, capped", Drawing(4, 17), 60, 0.5f, 0.8f, 0.08f, 12},
        // 0.8 and 0.6 miss the refresh as 1 does; only 0.5 makes it.
        {"far too slow steps down quickly", Drawing(4, 40), 60, 0.5f, 0.5f, 0.1f, 12},
        // Every frame at every pixel is as long as a stall: the run of them is not one.
        {"slower than a stall at every pixel", Drawing(10, 400), 60, 0.5f, 0.5f, 1.0f, 12},
        {"a floor of one never scales", Drawing(4, 60), 60, 1.0f, 1.0f, 1.0f, 0},
        {"a floor between steps stops above it", Drawing(4, 40), 60, 0.55f, 0.6f, 1.0f, 12},
        {"no floor still leaves a tenth", Drawing(10, 200), 60, 0.0f, 0.1f, 1.0f, 12},
        // Fewer pixels would not bring the frames in: the picture stays sharp, the descents
        // that find it out come ever more rarely.
        {"pixels cost nothing", Drawing(100, 0), 60, 0.5f, 1.0f, 1.0f, 12},
        {"pixels cost little", Drawing(25, 3), kUncapped, 0.5f, 1.0f, 1.0f, 12},
        {"a browser capping the rate at 30", Drawing(4, 10), 30, 0.5f, 1.0f, 1.0f, 12},
        // Half the pixels take a third off: worth a softer picture, though still late.
        {"pixels cost half the frame", Drawing(20, 20), kUncapped, 0.5f, 0.5f, 1.0f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        DynamicResolution resolution({.minimumScale = c.minimumScale});
        const Played run = Play(resolution, c.device, c.refreshHz, 60.0f);
        EXPECT_NEAR(run.finalScale, c.settledScale, 1e-4f);
        EXPECT_GE(run.lowestScale, std::max(c.minimumScale, 0.1f) - 1e-4f);
        EXPECT_LE(run.lateShare, c.mostLateShare);
        EXPECT_LE(run.changes, c.mostChanges);
    }
}

TEST(DynamicResolution, ComesBackToEveryPixelWhenTheLoadGoes) {
    DynamicResolution resolution({});
    Play(resolution, Drawing(4, 40), 60, 10.0f);
    ASSERT_LT(resolution.scale(), 0.75f);
    // Capped by the refresh, spare time never shows: only the tries bring it back.
    const Played capped = Play(resolution, Drawing(2, 5), 60, 60.0f);
    EXPECT_FLOAT_EQ(capped.finalScale, 1.0f);

    Play(resolution, Drawing(4, 40), kUncapped, 10.0f);
    ASSERT_LT(resolution.scale(), 0.75f);
    const Played uncapped = Play(resolution, Drawing(2, 5), kUncapped, 3.0f);
    EXPECT_FLOAT_EQ(uncapped.finalScale, 1.0f);
}

TEST(DynamicResolution, HitchesAndHiddenPagesDoNotCostSharpness) {
    DynamicResolution resolution({});
    for (int frame = 0; frame < 6000; ++frame) {
        // Every two seconds one frame stalls (a level loading); now and then the tab is hidden.
        const float seconds = frame % 120 == 119 ? 0.2f : frame % 1000 == 999 ? 30.0f : kBudget;
        EXPECT_FALSE(resolution.AddFrame(seconds)) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(resolution.scale(), 1.0f);
    EXPECT_FALSE(resolution.AddFrame(0.0f));
    EXPECT_FALSE(resolution.AddFrame(-1.0f));
    EXPECT_FALSE(resolution.AddFrame(std::nanf("")));
}

TEST(DynamicResolution, ForgottenFramesAreNotJudged) {
    DynamicResolution resolution({});
    // Slow frames, not yet half a second of them, then the page is hidden.
    for (int frame = 0; frame < 8; ++frame) {
        ASSERT_FALSE(resolution.AddFrame(0.05f));
    }
    resolution.ForgetFrames();
    for (int frame = 0; frame < 40; ++frame) {
        EXPECT_FALSE(resolution.AddFrame(kBudget));
    }
    EXPECT_FLOAT_EQ(resolution.scale(), 1.0f);
}

// A share fixed from outside holds whatever the frames cost, and one above every pixel is every
// pixel.
TEST(DynamicResolution, AFixedShareHoldsWhateverTheFramesCost) {
    for (const float fixed : {0.05f, 0.4f, 1.0f, 2.0f}) {
        SCOPED_TRACE(fixed);
        DynamicResolution resolution({.fixedScale = fixed});
        const Played slow = Play(resolution, Drawing(4, 60), 60, 20.0f);
        EXPECT_EQ(slow.changes, 0);
        EXPECT_FLOAT_EQ(slow.lowestScale, std::min(fixed, 1.0f));
        EXPECT_FLOAT_EQ(resolution.scale(), std::min(fixed, 1.0f));
    }
}

}  // namespace
