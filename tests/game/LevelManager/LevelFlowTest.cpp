/*
 * Plays the level flow through its shared variables and events, as the game does, with a fixture
 * that records each level request and steps the world by frames. A win or a reload changes the
 * index, the store saves it, the loader gets a request, and the new level appears some frames
 * later. For that reason the tests raise something, run a few frames and then look at the
 * requests, the level name and the saved settings. Tests about restarts share one data folder
 * between fixtures or write the settings file before the fixture starts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "support/ExpectedError.h"
#include "support/FlowFixture.h"

namespace {

TEST(LevelFlow, TenLevelsWithTwoSkippableIntrosPlayThroughTheRealChannels) {
    FlowFixture f(10, {0, 1});
    f.Frames(3);
    ASSERT_EQ(f.requests, std::vector<int>{0});
    EXPECT_EQ(f.assets.levelsPlayed.Value(), 1);

    std::vector<int> resolved;
    // Starting on index 0, nine wins lead to 1 through 9. The tenth reaches 10, which wraps to 0;
    // as the first pass is complete, 0 and 1 are now skipped and 2 is asked for. Wins eleven and
    // twelve give 3 and 4. Index 1 is skippable too but is still played on the first pass.
    for (int win = 0; win < 12; ++win) {
        f.flow->levelManager->NextLevelRaise();
        f.Frames(3);
        resolved.push_back(f.requests.back());
    }
    EXPECT_EQ(resolved, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4}));
    EXPECT_EQ(f.settings.GetInt("IsEveryLevelPlayed"), 1);
    EXPECT_EQ(f.settings.GetInt("LevelIndex"), 4);
    // Twelve wins after starting on the first level: the thirteenth level is being played.
    EXPECT_EQ(f.assets.levelsPlayed.Value(), 13);
    EXPECT_EQ(f.settings.GetInt("LevelIndexPlayed"), 13);
    EXPECT_EQ(f.LevelName(), "Level 4(Clone)");
}

TEST(LevelFlow, FirstLoadTakesOneFrameAndAReloadTwoWithAFreshCopy) {
    FlowFixture f(3);
    f.Frames(4);
    ASSERT_EQ(f.requestFrames.size(), 1u);
    ASSERT_EQ(f.loadedFrames.size(), 1u);
    EXPECT_EQ(f.loadedFrames[0] - f.requestFrames[0], 1);
    engine::Ref<engine::Scenode> first = f.assets.currentLevelObject.Value();
    // Marks the old copy, so the name found after the reload shows whether the level was built
    // afresh or merely kept.
    first->setName("touched by play");

    f.assets.reload.Raise();
    // Read before any further frame runs, so the distance to the loaded frame counts from the
    // request itself.
    long requestedAt = f.world->time().frameCount();
    EXPECT_EQ(f.requests.back(), 0) << "a reload asks for the same index";
    f.Frames(1);
    EXPECT_TRUE(first.IsMissing()) << "the old level goes at the end of the request's frame";
    f.Frames(3);
    ASSERT_EQ(f.loadedFrames.size(), 2u);
    // One frame more than the first load, because the old level has to go before the new one is
    // placed.
    EXPECT_EQ(f.loadedFrames[1] - requestedAt, 2);
    EXPECT_EQ(f.LevelName(), "Level 0(Clone)");
    EXPECT_EQ(f.world->nodeCount(), 6u)
        << "manager root, store, loader, game manager, reload, level";
}

TEST(LevelFlow, LevelLoadedListenersAlreadySeeTheNewLevel) {
    FlowFixture f(2);
    std::string seen;
    // The name is taken inside the callback. Reading it after the frames would pass even if the
    // event were raised before the level was in place.
    f.assets.onLevelLoaded.Register([&] { seen = f.LevelName(); });
    f.Frames(3);
    EXPECT_EQ(seen, "Level 0(Clone)");
}

TEST(LevelFlow, OnlyTheFirstTouchAfterALoadStartsTheRun) {
    FlowFixture f(2);
    int shown = 0, hidden = 0, started = 0;
    f.assets.showTutorial.Register([&] { ++shown; });
    f.assets.hideTutorial.Register([&] { ++hidden; });
    f.assets.onGameplayStart.Register([&] { ++started; });

    f.Touch();  // before the level has loaded: nothing
    EXPECT_FALSE(f.assets.isGamePlayStarted.Value());
    f.Frames(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(started, 1) << "gameplay starts with the load, before any touch";
    EXPECT_FALSE(f.assets.isGamePlayStarted.Value());

    f.Touch();
    EXPECT_TRUE(f.assets.isGamePlayStarted.Value());
    f.Touch();
    EXPECT_EQ(hidden, 1) << "a second touch during the run does nothing";

    // Nothing cleared the flag: the next load arms the check but it must not fire.
    f.flow->levelManager->ReloadLevelRaise();
    f.Frames(3);
    // This touch is ignored because the flag still says a run is on, but it must not use up the
    // check that the load has armed.
    f.Touch();
    EXPECT_EQ(hidden, 1);
    // With the flag cleared the same armed check fires on the next touch, and the count goes from
    // 1 to 2 without another load.
    f.assets.isGamePlayStarted.SetValue(false);
    f.Touch();
    EXPECT_EQ(hidden, 2);
}

TEST(LevelFlow, ForcedLevelIsTheFirstRequest) {
    FlowFixture f(5, {}, {.forceLevel = true, .forceLevelIndex = 3});
    f.Frames(3);
    // The list holds exactly one entry, so the forced level is not loaded on top of a normal first
    // level.
    EXPECT_EQ(f.requests, std::vector<int>{3});
    EXPECT_EQ(f.LevelName(), "Level 3(Clone)");
}

TEST(LevelFlow, ARestartOnTheSameDataResumesTheSavedLevel) {
    // Declared outside the block, so the folder outlives the first fixture and the second finds
    // its settings there.
    TempDir data;
    {
        FlowFixture first(6, {}, {}, data.path());
        first.Frames(3);
        // Two wins with no frame between them both count: the index goes 0, 1, 2 and the played
        // counter 1, 2, 3.
        first.flow->levelManager->NextLevelRaise();
        first.flow->levelManager->NextLevelRaise();
        first.Frames(3);
    }  // the store writes at quit
    FlowFixture second(6, {}, {}, data.path());
    second.Frames(3);
    EXPECT_EQ(second.requests, std::vector<int>{2});
    EXPECT_EQ(second.assets.levelsPlayed.Value(), 3);
}

// The page may be reloaded the moment the next level is asked for: the file holds it by then,
// long before the store's own delay has passed.
TEST(LevelFlow, TheNextLevelIsInTheFileAsItIsRequested) {
    TempDir data;
    FlowFixture f(6, {}, {}, data.path());
    f.Frames(3);
    f.flow->levelManager->NextLevelRaise();
    f.Frames(1);
    ASSERT_EQ(f.requests, (std::vector<int>{0, 1}));
    // A second store on the same folder sees what is in the file, not what the running store holds
    // in memory. The default of -1 tells a key that was not written from a real value.
    engine::SettingsStore onDisk(data.path());
    EXPECT_EQ(onDisk.GetInt("LevelIndex", -1), 1);
    EXPECT_EQ(onDisk.GetInt("LevelIndexPlayed", -1), 2);
}

TEST(LevelFlow, RequestsWhileWaitingForTheSignalLoadOnlyTheLast) {
    FlowFixture f(6);
    f.Frames(3);
    auto& loader = *f.flow->loader;
    loader.waitSignalBeforeLoad = true;
    // While the loader waits, each request replaces the one before. Level 0 stays until the
    // signal, then only 5 is loaded and 3 is dropped.
    loader.StartLoadingLevel(3);
    loader.StartLoadingLevel(5);
    f.Frames(3);
    EXPECT_EQ(f.LevelName(), "Level 0(Clone)");
    loader.LoadAfterSignal();
    f.Frames(3);
    EXPECT_EQ(f.LevelName(), "Level 5(Clone)");
}

TEST(LevelFlow, AnIndexOutsideTheSetIsRefusedWithAnError) {
    FlowFixture f(2);
    f.Frames(3);
    engine::Log::Capture log;
    ExpectedError expected("level index 7");
    // Valid indices in a set of two are 0 and 1. A refused request must leave the current level
    // standing and not remove it first.
    f.flow->loader->StartLoadingLevel(7);
    f.Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level index 7"));
    EXPECT_EQ(f.LevelName(), "Level 0(Clone)");
}

TEST(LevelFlow, ANewRequestDuringALoadReplacesItSoOneLevelRemains) {
    FlowFixture f(4);
    f.Frames(3);
    f.flow->loader->StartLoadingLevel(1);
    f.Frames(1);
    // Comes one frame after the request for level 1, while that load is still under way, since
    // replacing a level takes two frames. If both loads finished, the world would hold seven
    // nodes.
    f.flow->loader->StartLoadingLevel(2);
    f.Frames(4);
    EXPECT_EQ(f.world->nodeCount(), 6u) << "five flow objects and exactly one level";
    EXPECT_EQ(f.LevelName(), "Level 2(Clone)");
}

TEST(LevelFlow, AWonLevelMovesOnAndALostOneIsPlayedAgainAfterThePause) {
    FlowFixture f(4);
    f.Frames(3);
    // Turns the delay from seconds into frames at 60 a second. The checks stay two frames short of
    // the pause and three past it, so rounding in the product or in the summed frame times does
    // not decide the result.
    const int pauseFrames = static_cast<int>(f.flow->advance->delay * 60.0f);
    f.assets.playerWon.Raise();
    f.Frames(pauseFrames - 2);
    EXPECT_EQ(f.requests, std::vector<int>{0}) << "nothing before the pause is over";
    f.Frames(5);
    EXPECT_EQ(f.requests, (std::vector<int>{0, 1}));
    f.assets.playerLost.Raise();
    f.Frames(pauseFrames + 3);
    EXPECT_EQ(f.requests, (std::vector<int>{0, 1, 1})) << "a loss replays the same level";
    // Wins and losses both count as ended levels.
    EXPECT_EQ(f.flow->advance->endedLevels(), 2);
}

}  // namespace

namespace {

// Whatever the settings file holds as the level index, the first request is a level of the set
// and the game shows it; a value it had to change is named in a warning.
TEST(LevelFlow, ASavedIndexOutsideTheSetOrOfAnotherTypeStartsALevelOfTheSet) {
    // An index past the end wraps by remainder: with 4 levels, 4 gives 0, 9 gives 1 and 2147483647
    // gives 3. Negative values and values that are not integers start at 0.
    struct Case {
        const char* stored;  // the raw JSON value of "LevelIndex", in a set of 4
        int expected;
        const char* warning;
    } cases[] = {
        {"-1", 0, "saved level index -1 is outside the level set of 4 levels"},
        {"-2147483648", 0, "saved level index -2147483648 is outside"},
        {"4", 0, "saved level index 4 is outside"},
        {"9", 1, "saved level index 9 is outside"},
        {"2147483647", 3, "saved level index 2147483647 is outside"},
        {"1.5", 0, "\"LevelIndex\" is not an integer"},
        {"\"x\"", 0, "\"LevelIndex\" is not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempDir data;
        std::ofstream(data / "settings.json") << "{\"LevelIndex\": " << c.stored << "}";
        // Set up before the fixture, because the warning is logged while the saved index is loaded
        // and would otherwise be missed.
        engine::Log::Capture log;
        FlowFixture f(4, {}, {}, data.path());
        f.Frames(3);
        EXPECT_EQ(f.requests, std::vector<int>{c.expected});
        EXPECT_EQ(f.LevelName(), "Level " + std::to_string(c.expected) + "(Clone)");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        // The index is put right before it reaches the loader, so the loader has nothing to
        // refuse.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "LevelLoaderAsync"));
        f.flow->levelManager->NextLevelRaise();
        f.Frames(3);
        // Play goes on from the corrected index, not from the stored one: after 3 comes 0.
        EXPECT_EQ(f.requests.back(), (c.expected + 1) % 4);
    }
}

// The counter names levels in analytics: it neither wraps past the largest int nor starts
// below 0.
TEST(LevelFlow, TheLevelsPlayedCounterStaysPositive) {
    // At the largest int a win leaves the counter where it is. A negative counter is replaced by
    // the saved level index, here 2, and a win then makes it 3.
    struct Case {
        const char* stored;  // "LevelIndexPlayed", with "LevelIndex" 2
        int loaded;
        int afterAWin;
    } cases[] = {
        {"2147483647", 2147483647, 2147483647},
        {"-5", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempDir data;
        std::ofstream(data / "settings.json")
            << "{\"LevelIndex\": 2, \"LevelIndexPlayed\": " << c.stored << "}";
        FlowFixture f(4, {}, {}, data.path());
        f.Frames(3);
        EXPECT_EQ(f.assets.levelsPlayed.Value(), c.loaded);
        f.flow->levelManager->NextLevelRaise();
        f.Frames(3);
        EXPECT_EQ(f.assets.levelsPlayed.Value(), c.afterAWin);
        EXPECT_EQ(f.settings.GetInt("LevelIndexPlayed"), c.afterAWin);
    }
}

}  // namespace
