#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"
#include "game/Composition/GameSession.h"
#include "support/OffscreenSession.h"
#include "support/TempDir.h"

namespace {

constexpr int kMembers = 40;

// The shipped levels with the first one's enemies taken away, so that the whole crowd stays.
void CopyLevelsWithoutEnemies(const TempDir& into) {
    const auto shipped = std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        std::filesystem::copy(entry.path(), into / entry.path().filename().string());
    }
    std::ifstream in(into / "level_01.json");
    nlohmann::json level = nlohmann::json::parse(in);
    in.close();
    level["enemies"] = nlohmann::json::array();
    std::ofstream(into / "level_01.json") << level.dump();
}

// Members stand a few dozen pixels tall around the player: drawn with their pieces' full cut,
// a crowd of dozens spent most of a software-rendered frame on triangles too small to see.
TEST(CrowdDetail, ACrowdAroundThePlayerIsDrawnWithTheCoarserCutsOfItsPieces) {
    TempDir levels;
    CopyLevelsWithoutEnemies(levels);
    OffscreenSession game(OffscreenSession::kSmallWidth, OffscreenSession::kSmallHeight,
                          levels.path());
    ASSERT_TRUE(game.ok) << game.failure;
    auto& renderer = game.session.world().AddSystem<engine::Renderer>();
    constexpr int kFormingFrames = 180;
    int frame = 0;
    renderer.drawsFrame = [&frame] { return frame == kFormingFrames; };
    // Enough for the level to load and the run to start.
    for (int i = 0; i < 10; ++i) {
        game.session.Frame(OffscreenSession::kFrameSeconds);
    }
    game.session.JoinCrowd(kMembers);
    for (frame = 1; frame <= kFormingFrames; ++frame) {
        game.session.Frame(OffscreenSession::kFrameSeconds);
    }
    ASSERT_GE(game.session.player().followers->childCount(), kMembers);
    const engine::Renderer::FrameStats& drawn = renderer.lastFrame();
    ASSERT_GE(drawn.renderersDrawn, kMembers / 2) << "the crowd is in view";
    EXPECT_GT(drawn.renderersFar * 4, drawn.renderersDrawn * 3)
        << drawn.renderersFar << " of " << drawn.renderersDrawn << " drawn with a coarser cut";
}

}  // namespace
