// Fuzzes the level list beside the shipped level files: names, order and skippable indexes.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/LevelLoadFuzz.h"

namespace {

// The shipped levels, copied once: the reader never writes to its folder, and a copy made per
// input could be cut short by the fuzzer's own timer signal.
const FuzzScratch& ShippedLevels() {
    static const FuzzScratch folder;
    static const bool copied = [] {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(GAMBIT_ASSET_DIR) + "/levels")) {
            std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
        }
        return true;
    }();
    (void)copied;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log::Capture quiet;
    quiet.Clear();
    const FuzzScratch& folder = ShippedLevels();
    folder.Write(LevelLibrary::ListFileName, data, size);
    LoadAndBuildLevels(folder.path());
    return 0;
}
