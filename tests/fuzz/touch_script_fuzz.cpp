// Fuzzes the touch script reader, and plays what it accepts for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tools/TouchScript.h"
#include "tools/TouchScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log::Capture quiet;
    // The capture is static and outlives each input, so messages from the previous one are dropped
    // here.
    quiet.Clear();
    std::string error;
    auto script = TouchScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                     "fuzz.touch", error);
    // Rejected text is an ordinary outcome, so the input simply ends.
    if (!script) {
        return 0;
    }
    engine::World world;
    world.input().SetScreenSize(540, 960);
    world.AddSystem<TouchScriptPlayer>(std::move(*script));
    // A fixed count bounds the work per input, however long the script is.
    for (int frame = 0; frame < 8; ++frame) {
        world.Frame(1.0f / 60.0f);
    }
    return 0;
}
