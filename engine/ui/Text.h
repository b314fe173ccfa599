#pragma once

#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A line of UI text: what it says and the colour it is drawn in. Drawing is the renderer's.
class Text : public Component {
public:
    std::string text;
    Color color = Color::White();

    void SetText(std::string value) { text = std::move(value); }
    void SetColor(const Color& value) { color = value; }
};

}  // namespace engine
