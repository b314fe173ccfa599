/*
 * Hands the level set to the saver and loader at start, then turns start, advance and reload into
 * requests carrying the current index.
 */
#include "game/LevelManager/LevelManagerDebugger.h"

#include "engine/scene/Scenode.h"
#include "game/LevelManager/LevelLoaderAsync.h"

namespace Brevane::LevelManager {

void LevelManagerDebugger::OnStart() {
    if (forceLevel) {
        currentLevel.SetValue(forceLevelIndex);
    }
    saveManager = node().GetComponentInChildren<LevelSaveManager>();
    saveManager->levelSet = levelSet;
    saveManager->SkippableLevelIndexes(skippableLevelsIndex);
    node().GetComponentInChildren<LevelLoaderAsync>()->levelSet = levelSet;
    // Runs before the request, so a saved index of 12 in a set of 10 is already 2.
    saveManager->KeepInLevelSet();
    requestLevel->Raise(currentLevel.Value());
}

void LevelManagerDebugger::NextLevelRaise() {
    currentLevel.SetValue(currentLevel.Value() + 1);
    unlockedNewLevel->Raise();
    // Reads the index again, so a change made during the raise above is requested.
    requestLevel->Raise(currentLevel.Value());
}

void LevelManagerDebugger::ReloadLevelRaise() {
    requestLevel->Raise(currentLevel.Value());
}

}  // namespace Brevane::LevelManager
