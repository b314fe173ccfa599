#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedList.h"
#include "engine/shared/SharedVar.h"

namespace Brevane::LevelManager {

// The single owner of the player's progress: the level index and the levels-played counter,
// restored from and written back to the settings store. Advancing wraps over the level set
// and, once every level has been played, skips the skippable ones.
class LevelSaveManager : public engine::Behaviour {
public:
    static constexpr const char* IsEveryLevelPlayedSaveKey = "IsEveryLevelPlayed";

    engine::SharedList<engine::Template>* levelSet = nullptr;
    engine::EventChannel<int>* dataLoaded = nullptr;
    engine::SharedVar<int>* currentLevel = nullptr;
    engine::SharedVar<int>* levelsPlayed = nullptr;
    std::string saveKey = "LevelIndex";
    bool initialized = false;

    engine::SharedList<int>* SkippableLevelIndexes() const { return _skippableLevelIndexes; }
    void SkippableLevelIndexes(engine::SharedList<int>* list) { _skippableLevelIndexes = list; }

    void LoadPlayerPref();
    void UpdatePlayerPref();
    void UpdatePlayerTotalLevel();
    // Saves the advance past the level being played, as soon as it is won.
    void SaveWin();
    // A saved index outside the level set (a damaged value, or an update that ships fewer
    // levels) would request a level that does not exist on every start. It is brought into the
    // set, wrapped like an advance (a negative one starts over at 0), saved, and named in a
    // warning. Called once the level set is assigned, before the first request.
    void KeepInLevelSet();

private:
    // The index to play after `unwrapped`: wrapped over the set, past the skippable levels.
    int ResolvedIndex(int unwrapped);
    int ApplySkipLevels(int unwrapped, int level);
    int PlayedAfterThisLevel() const;
    int ReadPlayedCounter();
    int LevelCount() const { return levelSet ? levelSet->Count() : 0; }

    engine::SharedList<int>* _skippableLevelIndexes = nullptr;
};

}  // namespace Brevane::LevelManager
