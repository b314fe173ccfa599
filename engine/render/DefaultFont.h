#pragma once

#include "engine/render/FontAtlas.h"

namespace engine {

// The font that labels and interface texts are written in, baked the first time something is
// written, so a frame without words never reads the font file; one that cannot be read is
// reported once, and nothing is written after.
class DefaultFont {
public:
    // A capital of the baked font is about this share of its pixel height.
    static constexpr float kCapitalShare = 0.72f;

    // The baked font, or null when it cannot be loaded.
    const FontAtlas* Load();
    // The baked font if something has already loaded it, else null.
    const FontAtlas* IfLoaded() const { return _atlas.loaded() ? &_atlas : nullptr; }

private:
    FontAtlas _atlas;
    bool _tried = false;
};

}  // namespace engine
