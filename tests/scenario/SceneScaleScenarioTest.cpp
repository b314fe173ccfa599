#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/render/Renderer.h"
#include "support/OffscreenSession.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFrames = 300;
constexpr int kLoadFrames = 30;

struct SteeredRun {
    std::vector<float> pieceX;  // the player's piece, frame by frame
    std::vector<std::uint8_t> picture;
};

// Level 1 steered by one finger sweeping across the road and back, drawn with the world at
// `scales` of each side in turn, one a frame, as the window's choice moves while it plays.
SteeredRun Steer(const std::vector<float>& scales) {
    OffscreenSession game(OffscreenSession::kSmallWidth, OffscreenSession::kSmallHeight,
                          std::filesystem::path(GAMBIT_ASSET_DIR) / "levels");
    EXPECT_TRUE(game.ok) << game.failure;
    SteeredRun run;
    if (!game.ok) {
        return run;
    }
    auto& renderer = game.session.world().AddSystem<engine::Renderer>();
    engine::TouchTracker finger;
    std::vector<engine::Touch> touches;
    const engine::Vec2 start{OffscreenSession::kSmallWidth * 0.5f,
                             OffscreenSession::kSmallHeight * 0.3f};
    for (int frame = 0; frame < kFrames; ++frame) {
        // Down once the level is up; its first touch starts the run.
        if (frame == kLoadFrames) {
            finger.PointerDown(0, start);
        } else if (frame > kLoadFrames) {
            const float sweep =
                std::sin(static_cast<float>(frame) * 0.03f) * OffscreenSession::kSmallWidth * 0.4f;
            finger.PointerMoved(0, {start.x + sweep, start.y});
        }
        finger.BuildFrame(kFrameSeconds, touches);
        game.session.world().input().SetTouches(touches);
        renderer.sceneScale = scales[static_cast<std::size_t>(frame) % scales.size()];
        game.session.Frame(kFrameSeconds);
        run.pieceX.push_back(game.session.player().piece->transform().position().x);
    }
    game.context.ReadPixels(run.picture);
    return run;
}

// The finger is read in the screen's own pixels, which the share of them drawn never changes.
TEST(SceneScale, SteeringIsTheSameAtEveryShareOfPixelsDrawn) {
    const SteeredRun sharp = Steer({1.0f});
    const SteeredRun soft = Steer({0.5f, 0.7f, 0.4f, 1.0f, 0.6f});
    ASSERT_EQ(sharp.pieceX.size(), static_cast<std::size_t>(kFrames));
    ASSERT_EQ(soft.pieceX.size(), sharp.pieceX.size());
    const auto [left, right] = std::minmax_element(sharp.pieceX.begin(), sharp.pieceX.end());
    EXPECT_GT(*right - *left, 0.5f) << "the finger steers the piece across the road";
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto at = static_cast<std::size_t>(frame);
        ASSERT_EQ(soft.pieceX[at], sharp.pieceX[at]) << "frame " << frame;
    }
    // The last frame was drawn at 0.6 of each side: the same picture, a little softer.
    ASSERT_EQ(soft.picture.size(), sharp.picture.size());
    long differing = 0;
    for (std::size_t i = 0; i < sharp.picture.size(); ++i) {
        differing += std::abs(sharp.picture[i] - soft.picture[i]) > 40 ? 1 : 0;
    }
    EXPECT_GT(differing, 0) << "the soft run drew fewer pixels";
    EXPECT_LT(differing, static_cast<long>(sharp.picture.size()) / 10) << "and the same scene";
}

}  // namespace
