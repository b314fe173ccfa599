/*
 * Reads a whole font file and has stb_truetype bake it into one coverage image, keeping a
 * rectangle, offsets and an advance for each glyph. Measuring and laying out text share the same
 * lookup and the same advance, so a measured width agrees with where the pen ends.
 */
#include "engine/render/FontAtlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace engine {

bool FontAtlas::Load(const std::string& path, float pixelHeight, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Nothing has been changed yet, so a font loaded earlier stays usable.
        error = "cannot open font " + path;
        return false;
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
    _width = 512;
    _height = 512;
    _pixels.assign(static_cast<std::size_t>(_width * _height), 0);
    stbtt_bakedchar baked[kCharCount];
    int result = stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, _pixels.data(), _width, _height,
                                      kFirstChar, kCharCount, baked);
    if (result <= 0) {
        // A negative result counts the glyphs that fitted; a font this size should fit whole.
        error =
            "font " + path + " does not fit its atlas at " + std::to_string(pixelHeight) + " px";
        // The pixels are already overwritten, so older glyph rectangles would no longer match
        // them; without glyphs, loaded() turns false.
        _glyphs.clear();
        return false;
    }
    _pixelHeight = pixelHeight;
    _glyphs.clear();
    for (const stbtt_bakedchar& c : baked) {
        _glyphs.push_back(
            {float(c.x0), float(c.y0), float(c.x1), float(c.y1), c.xoff, c.yoff, c.xadvance});
    }
    return true;
}

const FontAtlas::Glyph* FontAtlas::Find(char c) const {
    // The cast keeps bytes above 127 from becoming negative. 'A' is 65 and gives index 33; byte
    // 200 gives 168, past the 95 glyphs, and finds nothing.
    int index = static_cast<unsigned char>(c) - kFirstChar;
    if (index < 0 || index >= static_cast<int>(_glyphs.size())) {
        return nullptr;
    }
    return &_glyphs[static_cast<std::size_t>(index)];
}

float FontAtlas::MeasureWidth(std::string_view text, float scale) const {
    float width = 0.0f;
    for (char c : text) {
        if (const Glyph* glyph = Find(c)) {
            width += glyph->advance * scale;
        }
    }
    return width;
}

void FontAtlas::AppendText(std::string_view text, Vec2 origin, float scale, const Color& color,
                           std::vector<TextVertex>& out) const {
    float penX = origin.x;
    float invW = 1.0f / static_cast<float>(_width), invH = 1.0f / static_cast<float>(_height);
    for (char c : text) {
        const Glyph* g = Find(c);
        if (!g) {
            continue;
        }
        // Baked offsets grow downward from the baseline; the screen's y grows upward.
        float left = penX + g->xOffset * scale;
        float right = left + (g->x1 - g->x0) * scale;
        // An offset of -20 at scale 1 with the baseline at y 100 puts the top at 120; a glyph 20
        // pixels tall then ends on the baseline.
        float top = origin.y - g->yOffset * scale;
        float bottom = top - (g->y1 - g->y0) * scale;
        TextVertex tl{left, top, g->x0 * invW, g->y0 * invH, color};
        TextVertex tr{right, top, g->x1 * invW, g->y0 * invH, color};
        TextVertex bl{left, bottom, g->x0 * invW, g->y1 * invH, color};
        TextVertex br{right, bottom, g->x1 * invW, g->y1 * invH, color};
        out.insert(out.end(), {tl, bl, br, tl, br, tr});
        penX += g->advance * scale;
    }
}

}  // namespace engine
