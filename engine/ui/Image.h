#pragma once

#include <memory>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Sprite.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// Fills its node's RectTransform with `color`, or with `sprite` tinted by `color`; the alpha
// blends it over what is below. With an interface material ("UI/..." shaders) the material's
// program draws the rectangle instead, tinted by `color`, and the sprite is not used; the
// material is shared, so whoever changes its properties changes every image that uses it.
class Image : public Component {
public:
    Color color = Color::White();
    Sprite sprite;
    // What the image draws with; none by default. Only an interface material ("UI/...")
    // changes what the screen pass draws; the properties of any other are left to whoever reads
    // them.
    std::shared_ptr<Material> material;

    void SetSprite(Sprite value) { sprite = std::move(value); }
    void SetColor(const Color& value) { color = value; }
    // Sizes the RectTransform to the sprite's pixels, one reference pixel each.
    void SetNativeSize();
};

}  // namespace engine
