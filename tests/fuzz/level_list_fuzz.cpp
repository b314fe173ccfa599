// Fuzzes the level list beside the shipped level files: names, order and skippable indexes.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/LevelLoadFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log::Capture quiet;
    quiet.Clear();
    static const FuzzScratch folder;
    folder.Clear();
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GAMBIT_ASSET_DIR) + "/levels")) {
        if (entry.path().filename() != LevelLibrary::ListFileName) {
            std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
        }
    }
    folder.Write(LevelLibrary::ListFileName, data, size);
    LoadAndBuildLevels(folder.path());
    return 0;
}
