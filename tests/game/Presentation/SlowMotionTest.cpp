/*
 * Drives SlowMotion inside a real engine world, frame by frame, and reads the world's time scale
 * to see its effect. SlowWorld puts the component on a node, and each test runs one frame before
 * it starts playing. A pause goes through the same time scale that the slowdown changes, so the
 * tests also settle which of the two wins.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/Presentation/SlowMotion.h"

namespace {

constexpr float kFrame = 0.1f;  // real seconds per frame

struct SlowWorld {
    engine::World world;
    SlowMotion& slow = world.CreateNode("slow").AddComponent<SlowMotion>();
    float scale() { return world.time().timeScale(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kFrame);
        }
    }
    void Pause(bool paused) { world.time().setTimeScale(paused ? 0.0f : 1.0f); }
};

}  // namespace

TEST(SlowMotion, SlowsForItsRealSecondsThenRunsAtFullSpeedAgain) {
    SlowWorld w;
    w.Frames(1);
    w.slow.Play(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(w.scale(), 0.25f);
    w.Frames(4);
    EXPECT_FLOAT_EQ(w.scale(), 0.25f) << "counted in real seconds, not slowed ones";
    // Six frames make 0.6 real seconds, past the 0.5 asked for. Counted at quarter speed they
    // would be only 0.15, and the slowdown would still be running.
    w.Frames(2);
    EXPECT_FLOAT_EQ(w.scale(), 1.0f);
    EXPECT_FALSE(w.slow.IsPlaying());
}

TEST(SlowMotion, NeverUndoesAPause) {
    struct Case {
        const char* what;
        bool pauseBeforePlay;
        bool resumeMidway;
        float scaleAfter;
    };
    const Case cases[] = {
        {"paused first: nothing to slow", true, false, 0.0f},
        {"paused meanwhile: the pause holds after the end", false, false, 0.0f},
        {"paused and resumed meanwhile: full speed", false, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlowWorld w;
        w.Frames(1);
        if (c.pauseBeforePlay) {
            w.Pause(true);
        }
        w.slow.Play(0.25f, 0.5f);
        if (!c.pauseBeforePlay) {
            w.Frames(1);
            w.Pause(true);
            w.Frames(1);
            if (c.resumeMidway) {
                w.Pause(false);
            }
        }
        // Ten frames are a full real second, well past the half second played, so the scale read
        // next is what remains after the end.
        w.Frames(10);
        EXPECT_FLOAT_EQ(w.scale(), c.scaleAfter);
    }
}

TEST(SlowMotion, StopGivesFullSpeedBackAtOnce) {
    SlowWorld w;
    w.Frames(1);
    w.slow.Play(0.25f, 5.0f);
    w.Frames(2);
    w.slow.Stop();
    EXPECT_FLOAT_EQ(w.scale(), 1.0f);
    EXPECT_FALSE(w.slow.IsPlaying());
}
