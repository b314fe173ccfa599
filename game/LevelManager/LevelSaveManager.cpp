#include "game/LevelManager/LevelSaveManager.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/World.h"

namespace Brevane::LevelManager {

void LevelSaveManager::LoadPlayerPref() {
    engine::SettingsStore& settings = world().settings();
    currentLevel->SetValue(settings.GetInt(saveKey, 0));
    const int played = ReadPlayedCounter();
    if (played != 0) {
        levelsPlayed->SetValue(played);
    } else {
        levelsPlayed->SetValue(currentLevel->Value() >= 1 ? currentLevel->Value() : 1);
    }
    initialized = true;
}

// A counter below 0 cannot come from counting; it is read as never saved, so analytics never
// name a negative level.
int LevelSaveManager::ReadPlayedCounter() {
    const std::string key = saveKey + "Played";
    const int played = world().settings().GetInt(key, 0);
    if (played >= 0) {
        return played;
    }
    engine::Log::Warning("LevelSaveManager: saved \"" + key + "\" " + std::to_string(played) +
                         " is below 0; counting again from the level index");
    return 0;
}

void LevelSaveManager::KeepInLevelSet() {
    const int index = currentLevel->Value();
    const int count = LevelCount();
    if (count == 0 || (index >= 0 && index < count)) {
        return;
    }
    const int resolved = index < 0 ? 0 : index % count;
    engine::Log::Warning("LevelSaveManager: saved level index " + std::to_string(index) +
                         " is outside the level set of " + std::to_string(count) +
                         " levels; playing level " + std::to_string(resolved) + " instead");
    world().settings().SetInt(saveKey, resolved);
    currentLevel->SetValue(resolved);
}

void LevelSaveManager::UpdatePlayerPref() {
    if (!initialized) {
        LoadPlayerPref();
    }
    const int resolved = ResolvedIndex(currentLevel->Value());
    world().settings().SetInt(saveKey, resolved);
    currentLevel->SetValue(resolved);
    dataLoaded->Raise(currentLevel->Value());
}

// The counter stops at the largest int rather than wrapping to a negative level number.
void LevelSaveManager::UpdatePlayerTotalLevel() {
    levelsPlayed->SetValue(PlayedAfterThisLevel());
    world().settings().SetInt(saveKey + "Played", levelsPlayed->Value());
}

// Writes what the advance at NEXT will write, from the same values, so quitting on the win
// screen resumes the next level and pressing NEXT writes nothing new: however often the level
// is won before NEXT, it counts once.
void LevelSaveManager::SaveWin() {
    if (!initialized) {
        LoadPlayerPref();
    }
    engine::SettingsStore& settings = world().settings();
    settings.SetInt(saveKey, ResolvedIndex(currentLevel->Value() + 1));
    settings.SetInt(saveKey + "Played", PlayedAfterThisLevel());
}

int LevelSaveManager::ResolvedIndex(int unwrapped) {
    const int count = LevelCount();
    return ApplySkipLevels(unwrapped, count == 0 ? unwrapped : unwrapped % count);
}

int LevelSaveManager::PlayedAfterThisLevel() const {
    const int played = levelsPlayed->Value();
    return played < std::numeric_limits<int>::max() ? played + 1 : played;
}

int LevelSaveManager::ApplySkipLevels(int unwrapped, int level) {
    if (LevelCount() < 2 || !_skippableLevelIndexes || _skippableLevelIndexes->Count() == 0) {
        return level;
    }
    engine::SettingsStore& settings = world().settings();
    if (settings.GetInt(IsEveryLevelPlayedSaveKey, 0) != 1) {
        if (unwrapped < LevelCount()) {
            return level;
        }
        settings.SetInt(IsEveryLevelPlayedSaveKey, 1);
    }
    bool skipped = true;
    while (skipped) {
        skipped = false;
        for (int skippable : *_skippableLevelIndexes) {
            if (skippable == level) {
                ++level;
                skipped = true;
                break;
            }
        }
    }
    return level;
}

}  // namespace Brevane::LevelManager
