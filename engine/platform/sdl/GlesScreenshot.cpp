/*
 * Copies the bound framebuffer into memory, turns the rows round and, for a PNG, makes each pixel
 * opaque before PngFile writes it.
 */
#include "engine/platform/sdl/GlesScreenshot.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/io/PngFile.h"

namespace engine {

void GlesScreenshot::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    auto rowBytes = static_cast<std::size_t>(width) * 4;
    rgba.resize(rowBytes * static_cast<std::size_t>(height));
    // Rows are packed with no padding, matching rowBytes; the setting stays in the GL context
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Rows swap from the outside in: with height 5, 0 swaps with 4 and 1 with 3, while row 2
    // stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * top),
                         rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * (top + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * bottom));
    }
}

bool GlesScreenshot::WritePng(const std::string& path, int width, int height, std::string& error) {
    std::vector<std::uint8_t> rgba;
    ReadPixels(width, height, rgba);
    // The picture is opaque whatever alpha the blending left behind.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return PngFile::Write(path, width, height, rgba, error);
}

}  // namespace engine
