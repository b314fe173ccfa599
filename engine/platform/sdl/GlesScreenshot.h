#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads what the bound framebuffer shows and saves it as a PNG.
class GlesScreenshot {
public:
    // RGBA bytes, top row first (GL hands rows over bottom-up; this turns them round).
    static void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba);
    static bool WritePng(const std::string& path, int width, int height, std::string& error);
};

}  // namespace engine
