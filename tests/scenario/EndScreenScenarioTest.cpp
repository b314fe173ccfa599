/*
 * Drives the win and lose panels with simulated taps and checks which levels the game then asks
 * for. The fixture starts a session that does not advance by itself and records the index of each
 * level request. The test raises the win or loss by hand, steps frames until the panel shows, taps
 * its button and compares the whole list of requests so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/Composition/GameSession.h"
#include "support/TempDir.h"

namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// The game as the window plays it: nobody but the player moves on after a level's end.
struct WindowedGame {
    WindowedGame() {
        GameSession::Options options;
        options.dataDir = data.path();
        options.levelDir = std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";
        options.flow.autoAdvance = false;
        std::vector<std::string> problems;
        started = session.Start(options, problems);
        // Must be the same size that Tap uses to work out a node's rectangle, or the touches would
        // miss the buttons.
        session.world().input().SetScreenSize(kScreenWidth, kScreenHeight);
        // Registered after Start, yet the test still finds level 0 in the list: that request comes
        // during the frames that follow. The listener holds `this`, so the fixture must stay where
        // it was built.
        session.assets().requestLevel.Register([this](int index) { requests.push_back(index); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            session.Frame(1.0f / 60.0f);
            session.world().input().ClearTouches();
        }
    }
    // A finger down and up again on the middle of a node of the interface.
    void Tap(engine::Scenode& node) {
        engine::ScreenRect rect =
            node.GetComponent<engine::RectTransform>()->ScreenRectOn(kScreenWidth, kScreenHeight);
        engine::Touch touch;
        touch.position = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        // Press and release get a frame apiece at the same point, so the game can see the finger
        // go down before it comes up on the same node.
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            touch.phase = phase;
            session.world().input().SetTouches({touch});
            session.Frame(1.0f / 60.0f);
        }
        session.world().input().ClearTouches();
    }

    TempDir data;
    GameSession session;
    bool started = false;
    std::vector<int> requests;
};

TEST(EndScreens, NextOnTheWinPanelMovesOnBehindAFadeAndRetryReplaysTheLevel) {
    WindowedGame game;
    ASSERT_TRUE(game.started);
    game.Frames(3);
    InterfaceComposition& ui = game.session.interface();

    game.session.assets().playerWon.Raise();
    // One second of frames at 60 a second leaves the panel hidden; the second after it brings the
    // panel up.
    game.Frames(60);
    EXPECT_FALSE(ui.winPanel->activeInHierarchy()) << "the panel waits before it shows";
    game.Frames(60);
    ASSERT_TRUE(ui.winPanel->activeInHierarchy());
    EXPECT_EQ(game.requests, std::vector<int>{0}) << "nothing moves on by itself in the window";

    game.Tap(*ui.winPanel->Find("NextButton"));
    game.Frames(40);
    EXPECT_EQ(game.requests, (std::vector<int>{0, 1}))
        << "the next level, once the screen is covered";
    EXPECT_FALSE(ui.winPanel->activeInHierarchy()) << "the new level clears the panel";

    game.session.assets().bossWon.Raise();
    // The panel's second, plus the finale's slow motion at the contact.
    game.Frames(90);
    ASSERT_TRUE(ui.losePanel->activeInHierarchy());
    game.Tap(*ui.losePanel->Find("RetryButton"));
    game.Frames(40);
    // The list grows from {0, 1} by another 1: retry asks again for the level being played, where
    // NEXT asked for the one after.
    EXPECT_EQ(game.requests, (std::vector<int>{0, 1, 1}));
}

}  // namespace
