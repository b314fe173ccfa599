/*
 * Follows the cameras through a level played by AutoPilot: the chase camera, the blend to the end
 * camera, the push-in at the boss and the cut back when the next level loads. The fixture counts
 * the camera's blend events, and the tests step frames until a listener or a panel reports the
 * next moment. The long test is one sequence, and its later checks rely on the state and blend
 * counts left by earlier ones. A second test covers how the chase camera's offset follows the
 * crowd's size.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "game/Camera/CheckForCameraBlending.h"
#include "game/Composition/GameSession.h"
#include "game/Gameplay/BossManager.h"
#include "support/TempDir.h"
#include "tools/AutoPilot.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// 18000 frames at 60 a second are 300 seconds, the default limit of a wait.
constexpr int kLevelFrames = 18000;

// The shipped game played by the built-in player, with the camera's blend events counted.
struct AutoplayedGame {
    AutoplayedGame() {
        GameSession::Options options;
        options.dataDir = data.path();
        options.levelDir = std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";
        options.analytics = false;
        // As in the window: the player moves on with NEXT, behind the fade.
        options.flow.autoAdvance = false;
        std::vector<std::string> problems;
        started = session.Start(options, problems);
        session.world().AddSystem<AutoPilot>(session.assets(), session.player());
        // The blend events are static and so outlast this object, while the listeners hold `this`.
        // The ids are kept for the destructor to unregister them; otherwise a later blend would
        // write to a destroyed fixture.
        startedId = CheckForCameraBlending::OnCameraBlendStarted.Register([this] { ++blends; });
        finishedId =
            CheckForCameraBlending::OnCameraBlendFinished.Register([this] { ++blendsDone; });
    }
    ~AutoplayedGame() {
        CheckForCameraBlending::OnCameraBlendStarted.Unregister(startedId);
        CheckForCameraBlending::OnCameraBlendFinished.Unregister(finishedId);
    }
    template <class Pred>
    bool FrameUntil(Pred done, int limit = kLevelFrames) {
        // The condition is tested after a frame, so a call with a positive limit runs at least one
        // frame even if the condition already holds.
        for (int i = 0; i < limit; ++i) {
            session.Frame(kFrameSeconds);
            if (done()) {
                return true;
            }
        }
        return false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            session.Frame(kFrameSeconds);
        }
    }
    engine::CameraBrain& brain() { return *session.stage().brain; }
    float timeScale() { return session.world().time().timeScale(); }

    TempDir data;
    GameSession session;
    bool started = false;
    int blends = 0;
    int blendsDone = 0;
    engine::ListenerId startedId = 0;
    engine::ListenerId finishedId = 0;
};

}  // namespace

TEST(FinaleCamera, TheEndCameraTakesOverWithOneBlendAndTheNextLevelCutsBackBehindTheFade) {
    AutoplayedGame game;
    ASSERT_TRUE(game.started);
    StageComposition& stage = game.session.stage();
    FinaleComposition& finale = game.session.finale();
    bool reachedEnd = false;
    bool hitBoss = false;
    std::string deciding;  // the strength against the boss's level, as the end reads them
    game.session.assets().onPlayerReachEnd.Register([&](engine::Collider*) {
        reachedEnd = true;
        // Read inside the event, so the figures are those of the moment the track ends. A strength
        // of 7 against a boss of level 6 gives "7 vs 6", the form the label is compared with
        // later.
        const engine::Scenode* level = game.session.assets().currentLevelObject.Value().Get();
        deciding = std::to_string(game.session.player().manager->Strength()) + " vs " +
                   std::to_string(level->GetComponentInChildren<BossManager>()->level.Value());
    });
    // Either outcome marks the contact, which is all the impact checks need. The wait for the win
    // panel further down does need the player to win.
    game.session.assets().playerWon.Register([&] { hitBoss = true; });
    game.session.assets().bossWon.Register([&] { hitBoss = true; });

    ASSERT_TRUE(game.FrameUntil([&] { return reachedEnd; }));
    EXPECT_EQ(game.blends, 0) << "the chase camera alone until the end of the track";
    game.Frames(2);
    EXPECT_EQ(game.brain().activeCamera(), stage.endCamera);
    EXPECT_TRUE(game.brain().IsBlending());
    EXPECT_EQ(game.blends, 1);
    EXPECT_TRUE(finale.strength->node().activeInHierarchy());
    // Taken before the contact, as the length the push-in has to shorten by more than one unit.
    const float viewDistance = stage.endCamera->followOffset.Magnitude();

    // The strength counts up during the merge and ends on the deciding figures.
    ASSERT_TRUE(game.FrameUntil([&] { return hitBoss; }));
    EXPECT_EQ(finale.strength->text, deciding);
    EXPECT_NE(finale.strength->text.find(" vs "), std::string::npos);
    EXPECT_EQ(game.blends, 1);
    EXPECT_EQ(game.blendsDone, 1);
    // The contact slows time for a moment and then gives it back.
    EXPECT_FLOAT_EQ(game.timeScale(), FinaleComposition::kImpactTimeScale);
    // Turns the slowdown's real seconds into frames; half a second, for instance, would be 30. The
    // two extra frames make up for the cast rounding down and let the normal time scale return.
    game.Frames(static_cast<int>(FinaleComposition::kImpactRealSeconds / kFrameSeconds) + 2);
    EXPECT_FLOAT_EQ(game.timeScale(), 1.0f);
    EXPECT_LT(stage.endCamera->followOffset.Magnitude(), viewDistance - 1.0f)
        << "pushed in at the impact";

    // NEXT brings the next level in behind the fade, and with it the chase camera, unblended.
    InterfaceComposition& ui = game.session.interface();
    ASSERT_TRUE(game.FrameUntil([&] { return ui.winPanel->activeInHierarchy(); }, 600));
    // Invokes the button's handler directly, so this test needs no screen size or touches.
    ui.winPanel->Find("NextButton")->GetComponent<engine::Button>()->onClick.Invoke();
    bool loaded = false;
    float coverAtLoad = 0.0f;
    game.session.assets().onLevelLoaded.Register([&] {
        loaded = true;
        // The cover is read in the load event itself, because by the end of a later frame the fade
        // may already be opening again.
        coverAtLoad = game.session.interface().fader->fadeMaterial->GetFloat("_Progress");
    });
    ASSERT_TRUE(game.FrameUntil([&] { return loaded; }));
    EXPECT_GT(coverAtLoad, 0.9f) << "the screen is all but black when the level and camera change";
    game.Frames(1);
    EXPECT_EQ(game.brain().activeCamera(), stage.playerCamera);
    EXPECT_FALSE(game.brain().IsBlending());
    EXPECT_FALSE(finale.strength->node().activeInHierarchy());
    game.Frames(60);
    // Still one after another second of frames: the return to the chase camera was a cut and
    // raised no blend events.
    EXPECT_EQ(game.blends, 1);
    EXPECT_EQ(game.blendsDone, 1);
}

TEST(FinaleCamera, TheChaseCameraRisesAndPullsBackAsTheCrowdGrowsRowByRow) {
    struct Case {
        int members;
        int rows;
    };
    // A row counts once it is full, and row n takes n members, so the count steps up at 1, 3, 6
    // and 10. Five members fill two rows and leave the third one short, which still gives 2.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {9, 3}, {10, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(StageComposition::CrowdRows(c.members), c.rows) << c.members;
    }

    AutoplayedGame game;
    ASSERT_TRUE(game.started);
    const engine::VirtualCamera& chase = *game.session.stage().playerCamera;
    // A copy from before the first frame, while `chase` is a reference that shows the offset as it
    // changes.
    const engine::Vec3 alone = chase.followOffset;
    int grown = 0;
    game.session.assets().onCrowdGrew.Register([&](int size) { grown = size; });
    // At least 3 rather than exactly 3, so growth that jumps past that size ends the wait too.
    ASSERT_TRUE(game.FrameUntil([&] { return grown >= 3; }));
    EXPECT_GT(chase.followOffset.y, alone.y + 1.0f);
    EXPECT_LT(chase.followOffset.z, alone.z - 1.0f);
}
