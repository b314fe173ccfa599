#pragma once

#include <memory>
#include <utility>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Fills its node's RectTransform with `color`, or with `sprite` tinted by `color`; the alpha
// blends it over what is below.
class Image : public Component {
public:
    Color color = Color::White();
    Sprite sprite;
    // What the image draws with where a material takes part (its depth test among them); none
    // by default, and the screen pass draws from the colour and sprite alone.
    std::shared_ptr<Material> material;

    void SetSprite(Sprite value) { sprite = std::move(value); }
    void SetColor(const Color& value) { color = value; }
    // Sizes the RectTransform to the sprite's pixels, one reference pixel each.
    void SetNativeSize();
};

}  // namespace engine
