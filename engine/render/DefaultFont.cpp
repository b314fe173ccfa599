/*
 * Bakes the font on the first Load and marks the attempt before reading, so a failure is neither
 * retried nor reported again.
 */
#include "engine/render/DefaultFont.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kBakedFontPixels = 64.0f;

}  // namespace

const FontAtlas* DefaultFont::Load() {
    if (!_tried) {
        _tried = true;
        std::string error;
        if (!_atlas.Load(FontAtlas::kDefaultFontPath, kBakedFontPixels, error)) {
            Log::Warning("Labels are not drawn: " + error);
        }
    }
    return IfLoaded();
}

}  // namespace engine
