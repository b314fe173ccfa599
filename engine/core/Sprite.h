#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A small RGBA picture, rows from the top down, four bytes a pixel. Copies share the pixels,
// which never change once made, so the renderer uploads each picture once.
class Sprite {
public:
    Sprite() = default;
    // A picture whose byte count does not match its size stays empty.
    Sprite(int width, int height, std::vector<std::uint8_t> rgba);

    bool empty() const { return !_pixels; }
    int width() const { return _width; }
    int height() const { return _height; }
    const std::shared_ptr<const std::vector<std::uint8_t>>& pixels() const { return _pixels; }

    bool operator==(const Sprite& other) const { return _pixels == other._pixels; }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> _pixels;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
