/*
 * Takes a picture's bytes into shared read-only storage once its size checks out: 2 by 3 pixels
 * need exactly 24 bytes.
 */
#include "engine/core/Sprite.h"

#include <utility>

namespace engine {

Sprite::Sprite(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return;
    }
    _pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
    _width = width;
    _height = height;
}

}  // namespace engine
