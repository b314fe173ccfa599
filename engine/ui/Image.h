#pragma once

#include <utility>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Fills its node's RectTransform with `color`, or with `sprite` tinted by `color`; the alpha
// blends it over what is below.
class Image : public Component {
public:
    Color color = Color::White();
    Sprite sprite;

    void SetSprite(Sprite value) { sprite = std::move(value); }
    void SetColor(const Color& value) { color = value; }
    // Sizes the RectTransform to the sprite's pixels, one reference pixel each.
    void SetNativeSize();
};

}  // namespace engine
