#pragma once

#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A line of text: what it says and the colour it is drawn in. On a node with a RectTransform
// under a Canvas the interface draws it centred in that rectangle; a WorldLabel may show its
// words over a point of the world instead.
class Text : public Component {
public:
    std::string text;
    Color color = Color::White();
    // Letter size on the canvas, in reference pixels.
    float fontSize = 48.0f;
    // A rim of `outlineColor` around every letter, `outlineWidth` reference pixels wide (none
    // at 0), so that the words read over any picture behind them.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    void SetText(std::string value) { text = std::move(value); }
    void SetColor(const Color& value) { color = value; }
};

}  // namespace engine
