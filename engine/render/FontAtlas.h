#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

// One corner of a glyph quad in screen pixels (y up), with its atlas coordinates.
struct TextVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    Color color;
    // Depth in the view volume (-1 near to 1 far); only read when a list is drawn depth-tested.
    float depth = 0.0f;
};

// The printable ASCII glyphs of a TrueType font baked once into an 8-bit coverage atlas, and
// the layout of a line of text into quads over it.
class FontAtlas {
public:
    static constexpr const char* kDefaultFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    bool Load(const std::string& path, float pixelHeight, std::string& error);
    bool loaded() const { return !_glyphs.empty(); }

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    float pixelHeight() const { return _pixelHeight; }

    // Width in pixels of a line drawn at `scale` times the baked size.
    float MeasureWidth(std::string_view text, float scale) const;
    // Two triangles per glyph, the baseline starting at `origin`; characters the atlas lacks
    // are skipped.
    void AppendText(std::string_view text, Vec2 origin, float scale, const Color& color,
                    std::vector<TextVertex>& out) const;

private:
    struct Glyph {
        float x0, y0, x1, y1;  // atlas pixels
        float xOffset, yOffset, advance;
    };
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 95;

    const Glyph* Find(char c) const;

    std::vector<Glyph> _glyphs;
    std::vector<std::uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    float _pixelHeight = 0.0f;
};

}  // namespace engine
