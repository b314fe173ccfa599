/*
 * A small software rasteriser over an RGBA buffer, four bytes a pixel, row after row from the top.
 * Rectangles, lines and glyphs all end in Blend, which does no bounds check; Fill clamps its
 * ranges and Glyph tests each pixel before they call it. Text borrows its layout from the font
 * atlas, whose y axis points up, and Glyph turns the result over again.
 */
#include "app/PlotCanvas.h"

#include <algorithm>
#include <cmath>

// 255 in every byte is opaque white. Blend changes just the three colour bytes, so the picture
// stays opaque.
PlotCanvas::PlotCanvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height * 4, 255) {}

// `x1` and `y1` are exclusive, and an empty or reversed rectangle draws nothing.
void PlotCanvas::Fill(int x0, int y0, int x1, int y1, Rgb c, float alpha) {
    for (int y = std::max(0, y0); y < std::min(_height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(_width, x1); ++x) {
            Blend(x, y, c, alpha);
        }
    }
}

void PlotCanvas::Line(float x0, float y0, float x1, float y1, Rgb c, int thickness) {
    // One step per pixel of the longer axis leaves no gaps: from (0,0) to (10,4) takes 10 steps
    // and stamps 11 squares. A line of no length has 0 steps and still stamps one, with `t` held
    // at 0 to avoid dividing by zero.
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
    const int half = thickness / 2;
    for (int i = 0; i <= steps; ++i) {
        const float t = steps > 0 ? static_cast<float>(i) / static_cast<float>(steps) : 0.0f;
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        Fill(x - half, y - half, x - half + thickness, y - half + thickness, c);
    }
}

void PlotCanvas::Text(const engine::FontAtlas& font, const std::string& text, float x, float y,
                      bool centred) {
    if (centred) {
        x -= font.MeasureWidth(text, 1.0f) / 2.0f;
    }
    std::vector<engine::TextVertex> quads;
    // The atlas lays text out with y up: flip the baseline into that space and back.
    font.AppendText(text, {x, static_cast<float>(_height) - y}, 1.0f, {}, quads);
    // The atlas gives six vertices, two triangles, per glyph.
    for (std::size_t q = 0; q + 5 < quads.size(); q += 6) {
        Glyph(font, quads.data() + q);
    }
}

void PlotCanvas::Glyph(const engine::FontAtlas& font, const engine::TextVertex* quad) {
    // The box around the six vertices is taken, so their order within the quad does not matter.
    float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    float u0 = quad[0].u, v0 = quad[0].v, u1 = quad[0].u, v1 = quad[0].v;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, quad[i].x), x1 = std::max(x1, quad[i].x);
        y0 = std::min(y0, quad[i].y), y1 = std::max(y1, quad[i].y);
        u0 = std::min(u0, quad[i].u), u1 = std::max(u1, quad[i].u);
        v0 = std::min(v0, quad[i].v), v1 = std::max(v1, quad[i].v);
    }
    const int atlasX = static_cast<int>(std::lround(u0 * static_cast<float>(font.width())));
    const int atlasY = static_cast<int>(std::lround(v0 * static_cast<float>(font.height())));
    const int w = static_cast<int>(std::lround(x1 - x0));
    const int h = static_cast<int>(std::lround(y1 - y0));
    const int left = static_cast<int>(std::lround(x0));
    // `y1` is the upper edge in the atlas's y-up space, so it becomes the first row here.
    const int top = _height - static_cast<int>(std::lround(y1));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int ax = atlasX + x, ay = atlasY + y;
            // Atlas pixels are copied one to one without scaling, which fits the scale of 1 that
            // Text asks for. Text running over the picture's edge is cut there.
            if (ax < font.width() && ay < font.height() && InImage(left + x, top + y)) {
                const float cover =
                    font.pixels()[static_cast<std::size_t>(ay * font.width() + ax)] / 255.0f;
                Blend(left + x, top + y, {40, 40, 40}, cover);
            }
        }
    }
}

void PlotCanvas::Blend(int x, int y, Rgb c, float alpha) {
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    const std::uint8_t rgb[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        // The difference is taken as int and may be negative: 255 towards 40 at alpha 0.5 gives
        // 147.5, stored as 148.
        p[i] = static_cast<std::uint8_t>(std::lround(p[i] + (rgb[i] - p[i]) * alpha));
    }
}
