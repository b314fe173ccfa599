// Fuzzes one level file: the track, the track builder's settings and the pieces on the track,
// then the level object the game builds from them.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/LevelLoadFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log::Capture quiet;
    quiet.Clear();
    static const FuzzScratch folder;
    folder.Clear();
    std::ofstream(folder.path() / LevelLibrary::ListFileName) << R"({"levels": ["level.json"]})";
    folder.Write("level.json", data, size);
    LoadAndBuildLevels(folder.path());
    return 0;
}
