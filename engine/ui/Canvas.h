#pragma once

#include "engine/core/ScreenRect.h"
#include "engine/render/ScreenPainter.h"

namespace engine {

// The root of a screen-space interface. Its descendants with a RectTransform are laid out in
// reference pixels of a 720x1280 portrait screen and scaled to the real one, then drawn over
// the scene, parents before children and siblings in order. A canvas inside another is drawn as
// part of the outer one.
class Canvas : public ScreenPainter {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    enum class ScaleMode {
        MatchWidth,  // the reference width fills the screen's width
        Fit,         // the whole reference screen fits inside the real one
    };

    ScaleMode scaleMode = ScaleMode::MatchWidth;

    // Screen pixels per reference pixel.
    float ScaleFor(int screenWidth, int screenHeight) const;
    static ScreenRect ScreenFor(int screenWidth, int screenHeight);

    int Paint(int screenWidth, int screenHeight, DefaultFont& font,
              ScreenDrawList& list) const override;
};

}  // namespace engine
