/*
 * Checks the store that keeps the level index and the played counter, using the fixture's wiring
 * but without stepping frames. Loading has already happened once the fixture is built; after that
 * a test sets the shared index and calls UpdatePlayerPref itself. The update resolves the index
 * against the set and the skip list, saves it and then announces it, in that order.
 */
#include <gtest/gtest.h>

#include "support/FlowFixture.h"

namespace {

// The store on its own, fed through its shared variables as the flow would.
struct StoreCase {
    const char* note;
    int levels;
    std::vector<int> skippable;
    int savedIndex;    // -1: nothing saved
    bool everyPlayed;  // "IsEveryLevelPlayed" already 1
    int indexBefore;   // what the flow put into the index before the update
    int expected;
};

TEST(LevelSaveManager, UpdateResolvesWrapsAndSkips) {
    // With one level, 5 gives 0 although 0 is on the skip list, so skipping must end even when
    // nothing else is left. 12 of 10 is 12 - 10 = 2. An index of 10 means a full pass: it wraps to
    // 0, and 0, 1 and 2 are skipped whatever their order in the list, giving 3. Index 1 stays on
    // the first pass but moves to 2 once the flag is set.
    const StoreCase cases[] = {
        {"one level always resolves to 0", 1, {0}, -1, true, 5, 0},
        {"12 of 10 wraps without a skip list", 10, {}, -1, false, 12, 2},
        {"skip list in any order, after a full pass", 10, {2, 0, 1}, -1, false, 10, 3},
        {"skippable level played on the first pass", 10, {0, 1}, -1, false, 1, 1},
        {"once all were played, skip even below the count", 10, {0, 1}, -1, true, 1, 2},
    };
    for (const StoreCase& c : cases) {
        FlowFixture f(c.levels, c.skippable);
        auto& store = *f.flow->saveManager;
        store.levelSet = &f.assets.levelSet;
        store.SkippableLevelIndexes(&f.assets.skippableLevels);
        if (c.everyPlayed) {
            f.settings.SetInt("IsEveryLevelPlayed", 1);
        }
        int raised = -1, raisedCount = 0;
        // The listener reads the settings during the raise, so it fails if the index is announced
        // before it is saved. Counting the raises catches a second announcement for the same
        // update.
        f.assets.dataLoaded.Register([&](int v) {
            raised = v;
            ++raisedCount;
            EXPECT_EQ(f.settings.GetInt("LevelIndex"), v) << "saved before the raise";
        });
        f.assets.levelIndex.SetValue(c.indexBefore);
        store.UpdatePlayerPref();
        EXPECT_EQ(f.assets.levelIndex.Value(), c.expected) << c.note;
        EXPECT_EQ(raised, c.expected) << c.note;
        EXPECT_EQ(raisedCount, 1) << c.note;
        // Without a skip list the flag is not written, even by the row that runs past the end of
        // the set.
        if (c.skippable.empty()) {
            EXPECT_FALSE(f.settings.HasKey("IsEveryLevelPlayed")) << c.note;
        }
    }
}

TEST(LevelSaveManager, LoadRestoresIndexAndDerivesAMissingCounter) {
    struct Case {
        int savedIndex;  // -1: fresh install
        int savedPlayed;
        int index;
        int played;
    } cases[] = {
        {-1, 0, 0, 1},  // fresh install
        {7, 0, 7, 7},   // an index without a counter gives the index, not index + 1
        {3, 9, 3, 9},
    };
    for (const Case& c : cases) {
        TempDir data;
        {
            // The inner block ends the seeding store, which writes its file when it goes, before
            // the fixture opens the same folder.
            engine::SettingsStore seed(data.path());
            if (c.savedIndex >= 0) {
                seed.SetInt("LevelIndex", c.savedIndex);
            }
            // A savedPlayed of 0 means the key is left out of the file, not stored as 0.
            if (c.savedPlayed) {
                seed.SetInt("LevelIndexPlayed", c.savedPlayed);
            }
        }
        FlowFixture f(10, {}, {}, data.path());
        EXPECT_EQ(f.assets.levelIndex.Value(), c.index);
        EXPECT_EQ(f.assets.levelsPlayed.Value(), c.played);
        EXPECT_TRUE(f.flow->saveManager->initialized);
        if (c.savedIndex < 0) {
            EXPECT_FALSE(f.settings.HasKey("LevelIndex")) << "loading writes nothing";
        }
    }
}

TEST(LevelSaveManager, FirstUpdateReplacesWhateverTheVariableHeldWithTheSavedIndex) {
    TempDir data;
    {
        engine::SettingsStore seed(data.path());
        seed.SetInt("LevelIndex", 4);
    }
    FlowFixture f(10, {}, {}, data.path());
    auto& store = *f.flow->saveManager;
    // Puts the store back to its state before the first update, where the saved index wins over
    // the variable. Otherwise 8, a valid index in a set of ten, would be kept.
    store.initialized = false;
    store.levelSet = &f.assets.levelSet;
    f.assets.levelIndex.SetValue(8);
    store.UpdatePlayerPref();
    EXPECT_EQ(f.assets.levelIndex.Value(), 4);
}

}  // namespace
