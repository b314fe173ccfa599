#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/SessionRig.h"

namespace {

// Short straight roads without a boss: each is won at the end of its track.
std::string BosslessLevel(const std::string& name) {
    return "{\"name\": \"" + name +
           "\", \"track\": {\"points\": [[0,0,0],[0,0,10],[0,0,20],[0,0,30]]}, "
           "\"friends\": [{\"distance\": 8, \"x\": 0, \"level\": 1}]}";
}

// One start of the game on a settings folder that outlives it, as a player quitting and coming
// back sees it.
struct GameStart {
    GameStart(const LevelFolder& levels, const TempDir& data)
        : rig(std::make_unique<SessionRig>(levels.path(), false, data.path())) {
        rig->session.assets().requestLevel.Register(
            [this](int index) { requests.push_back(index); });
        rig->session.assets().onLevelWin.Register([this] { ++wins; });
        rig->Frames(3);
    }
    bool WinTheLevel() {
        const int before = wins;
        rig->TapField();
        return rig->FramesUntil([&] { return wins > before; }, 900) > 0;
    }
    void PressNext() {
        // The win panel waits before it shows.
        rig->Frames(150);
        rig->Tap(*rig->session.interface().winPanel->Find("NextButton"));
        rig->Frames(60);
    }
    void Replay() {
        rig->session.assets().reload.Raise();
        rig->Frames(60);
    }
    int levelsPlayed() { return rig->session.assets().levelsPlayed.Value(); }

    std::unique_ptr<SessionRig> rig;
    std::vector<int> requests;
    int wins = 0;
};

TEST(Progress, AWinIsSavedWhenTheLevelIsWonAndCountedOnce) {
    // columns: what the player does after the first win before quitting
    struct Case {
        const char* name;
        bool replayAndWinAgain;
        bool pressNext;
    } cases[] = {
        {"quits on the win screen", false, false},
        {"presses NEXT, then quits", false, true},
        {"replays the won level, wins again, quits", true, false},
        {"wins twice, presses NEXT, quits", true, true},
    };
    LevelFolder levels({BosslessLevel("A"), BosslessLevel("B"), BosslessLevel("C")});
    for (const Case& c : cases) {
        TempDir data;
        {
            GameStart first(levels, data);
            ASSERT_TRUE(first.rig->started) << c.name;
            ASSERT_TRUE(first.WinTheLevel()) << c.name;
            if (c.replayAndWinAgain) {
                first.Replay();
                ASSERT_TRUE(first.WinTheLevel()) << c.name;
            }
            if (c.pressNext) {
                first.PressNext();
                EXPECT_EQ(first.requests.back(), 1) << c.name << ": NEXT loads the next level";
            }
        }
        GameStart again(levels, data);
        ASSERT_FALSE(again.requests.empty()) << c.name;
        EXPECT_EQ(again.requests.front(), 1) << c.name << ": the next start resumes after the win";
        EXPECT_EQ(again.levelsPlayed(), 2) << c.name << ": the won level counts once";
    }
}

}  // namespace
