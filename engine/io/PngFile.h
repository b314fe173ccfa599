#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pictures (rows top first) as PNG files: screenshots and the charts tools draw.
class PngFile {
public:
    static bool Write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, std::string& error);
};

}  // namespace engine
