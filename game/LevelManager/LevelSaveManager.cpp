#include "game/LevelManager/LevelSaveManager.h"

#include "engine/platform/SettingsStore.h"
#include "engine/scene/World.h"

namespace Brevane::LevelManager {

void LevelSaveManager::LoadPlayerPref() {
    engine::SettingsStore& settings = world().settings();
    currentLevel->SetValue(settings.GetInt(saveKey, 0));
    int played = settings.GetInt(saveKey + "Played", 0);
    if (played != 0) {
        levelsPlayed->SetValue(played);
    } else {
        levelsPlayed->SetValue(currentLevel->Value() >= 1 ? currentLevel->Value() : 1);
    }
    initialized = true;
}

void LevelSaveManager::UpdatePlayerPref() {
    if (!initialized) {
        LoadPlayerPref();
    }
    int index = currentLevel->Value();
    int count = LevelCount();
    int wrapped = count == 0 ? index : index % count;
    int resolved = ApplySkipLevels(wrapped);
    world().settings().SetInt(saveKey, resolved);
    currentLevel->SetValue(resolved);
    dataLoaded->Raise(currentLevel->Value());
}

void LevelSaveManager::UpdatePlayerTotalLevel() {
    levelsPlayed->SetValue(levelsPlayed->Value() + 1);
    world().settings().SetInt(saveKey + "Played", levelsPlayed->Value());
}

int LevelSaveManager::ApplySkipLevels(int level) {
    if (LevelCount() < 2 || !_skippableLevelIndexes || _skippableLevelIndexes->Count() == 0) {
        return level;
    }
    engine::SettingsStore& settings = world().settings();
    if (settings.GetInt(IsEveryLevelPlayedSaveKey, 0) != 1) {
        // currentLevel still holds the unwrapped index here.
        if (currentLevel->Value() < LevelCount()) {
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
