// Fuzzes the session recording reader: what it accepts is replayed for a few frames, and its
// header is written again by the recorder and read back, which must give the same header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzScratch.h"
#include "tools/SessionRecorder.h"
#include "tools/SessionRecording.h"
#include "tools/SessionReplayer.h"

namespace {

void ExpectHeaderRoundTrip(const SessionRecording& read) {
    static const FuzzScratch folder;
    const std::string file = (folder.path() / "again.txt").string();
    std::string error;
    {
        SessionRecorder recorder;
        if (!recorder.Open(file, read, error) || !recorder.Close(error)) {
            std::abort();
        }
    }
    auto again = SessionRecording::Load(file, error);
    if (!again || again->seed != read.seed || again->level != read.level ||
        again->autoAdvance != read.autoAdvance || again->settings != read.settings) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log::Capture quiet;
    quiet.Clear();
    std::string error;
    auto recording = SessionRecording::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.rec", error);
    if (!recording) {
        return 0;
    }
    ExpectHeaderRoundTrip(*recording);
    engine::World world;
    world.AddSystem<SessionReplayer>(*recording);
    for (std::size_t frame = 0; frame < recording->frames.size() && frame < 8; ++frame) {
        world.Frame(recording->frames[frame].seconds);
    }
    return 0;
}
