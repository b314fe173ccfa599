/*
 * Writes tightly packed 8-bit RGBA pixels as a PNG; `rgba` must hold at least width * height * 4
 * bytes.
 */
#include "engine/platform/PngFile.h"

#include <stb_image_write.h>

namespace engine {

bool PngFile::Write(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba, std::string& error) {
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
