/*
 * Plays the game headless at 60 frames a second with AutoPilot in control and checks particle
 * effects at the moments the game's events announce. Listeners note an event in local variables,
 * PlayUntil steps frames until its condition sees the note, and the test then reads particle
 * counts and positions from the session's effects. A test has to check that the run started before
 * it uses the session.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/Composition/GameSession.h"
#include "support/GameStart.h"
#include "support/TempDir.h"
#include "tools/AutoPilot.h"

namespace {

constexpr float kEffectsFrame = 1.0f / 60.0f;

// The real game played by the built-in player, headless.
struct PlayedRun {
    PlayedRun() {
        started = StartGame(session, data.path(), failure);
        if (started) {
            session.world().AddSystem<AutoPilot>(session.assets(), session.player());
        }
    }
    // Frames until `done` holds, at most `limit`.
    template <class Pred>
    bool PlayUntil(Pred done, int limit) {
        // The condition is tested before a frame, so one that already holds costs no frame. One
        // that never holds turns the call into a plain wait of `limit` frames.
        for (int i = 0; i < limit && !done(); ++i) {
            session.Frame(kEffectsFrame);
        }
        return done();
    }

    // Declared before the session and so destroyed after it: the directory outlives the game that
    // was started on its path.
    TempDir data;
    GameSession session;
    bool started = false;
    std::string failure;
};

TEST(EffectsScenario, AMemberKnockedOffLeavesAPuffWhereItStood) {
    PlayedRun run;
    ASSERT_TRUE(run.started) << run.failure;
    std::vector<engine::Vec3> lostAt;
    std::vector<std::size_t> puffAtOnce;
    EffectsComposition& effects = run.session.effects();
    // Registered after the effects, so it sees what the puff did with the same raise.
    run.session.assets().onMemberLostAt.Register([&](engine::Vec3 at) {
        lostAt.push_back(at);
        puffAtOnce.push_back(effects.memberPuff->particleCount());
    });
    // 5400 frames, or 90 seconds of play, for the first loss to happen.
    ASSERT_TRUE(run.PlayUntil([&] { return !lostAt.empty(); }, 60 * 90)) << "no member lost";
    EXPECT_GT(puffAtOnce.front(), 0u);
    // The wait ended with the frame of the first loss, so no later frame has had the chance to
    // move the puff elsewhere.
    EXPECT_EQ(effects.memberPuff->transform().position(), lostAt.front());
    // A second later the puff has cleared.
    run.PlayUntil([] { return false; }, 60);
    EXPECT_EQ(effects.memberPuff->particleCount(), 0u);
}

TEST(EffectsScenario, TheBossGoesDownInABigBurstFeltAsTheWinAndTheWinRainsConfetti) {
    PlayedRun run;
    ASSERT_TRUE(run.started) << run.failure;
    // Opened before the fight is played, so that the vibration line logged at the win is captured.
    engine::Log::Capture log;
    bool bossDown = false, won = false;
    run.session.assets().playerWon.Register([&] { bossDown = true; });
    run.session.assets().onLevelWin.Register([&] { won = true; });
    ASSERT_TRUE(run.PlayUntil([&] { return bossDown; }, 60 * 60));
    EffectsComposition& effects = run.session.effects();
    EXPECT_GE(effects.bossBurst->particleCount(), 150u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Vibration Success"));
    ASSERT_TRUE(run.PlayUntil([&] { return won; }, 60 * 5));
    run.PlayUntil([] { return false; }, 30);
    EXPECT_GT(effects.confettiWarm->particleCount() + effects.confettiCool->particleCount(), 100u);
    // Confetti falls from above the winner.
    EXPECT_GT(effects.confettiWarm->transform().position().y,
              run.session.player().piece->transform().position().y + 2.0f);
}

}  // namespace
