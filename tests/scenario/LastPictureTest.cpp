#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/Renderer.h"
#include "support/OffscreenSession.h"
#include "support/ShippedLevels.h"

namespace {

constexpr int kPictureWidth = 180;
constexpr int kPictureHeight = 320;

struct Picture {
    std::vector<std::uint8_t> rgba;
    std::vector<int> drawCalls;  // of each frame
};

// The shipped game for `frames` frames, drawn on every frame or only on the last.
Picture Play(int frames, bool onlyTheLast) {
    OffscreenSession run(kPictureWidth, kPictureHeight, ShippedLevelDir());
    EXPECT_TRUE(run.ok) << run.failure;
    Picture picture;
    if (!run.ok) {
        return picture;
    }
    auto& renderer = run.session.world().AddSystem<engine::Renderer>();
    int frame = 0;
    if (onlyTheLast) {
        renderer.drawsFrame = [&] { return frame + 1 == frames; };
    }
    for (; frame < frames; ++frame) {
        run.session.Frame(1.0f / 60.0f);
        picture.drawCalls.push_back(renderer.lastFrame().drawCalls);
    }
    run.context.ReadPixels(picture.rgba);
    return picture;
}

// A headless run keeps only its last picture, so it draws only that one: the picture must be
// the one every frame drawn would have ended on, and the frames before it cost no drawing.
TEST(LastPicture, DrawingOnlyTheLastFrameGivesThePictureOfDrawingEveryFrame) {
    for (int frames : {1, 45, 130}) {
        const Picture every = Play(frames, false);
        const Picture last = Play(frames, true);
        ASSERT_EQ(every.rgba.size(), static_cast<std::size_t>(kPictureWidth * kPictureHeight * 4));
        EXPECT_TRUE(every.rgba == last.rgba) << frames << " frames";
        ASSERT_EQ(last.drawCalls.size(), static_cast<std::size_t>(frames));
        for (int i = 0; i + 1 < frames; ++i) {
            EXPECT_EQ(last.drawCalls[i], 0) << "frame " << i << " of " << frames;
        }
        EXPECT_GT(last.drawCalls.back(), 0) << frames << " frames";
    }
}

}  // namespace
