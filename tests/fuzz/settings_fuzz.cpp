// Fuzzes the settings file as the game reads it at start: the store's recovery, then every key
// the game asks for, with the type it asks for, and a write back.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log::Capture quiet;
    quiet.Clear();
    static const FuzzScratch folder;
    folder.Clear();
    folder.Write(engine::SettingsStore::FileName, data, size);
    engine::SettingsStore store(folder.path());
    for (const char* key :
         {"LevelIndex", "LevelIndexPlayed", "IsEveryLevelPlayed", "audioON", "vibrationON"}) {
        store.SetInt(key, store.GetInt(key, 1) == 1 ? 0 : 1);
    }
    store.GetFloat("LevelIndex");
    store.GetString("audioON");
    store.Flush();
    return 0;
}
