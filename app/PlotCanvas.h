#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"

// The pixels of a chart, drawn on white with rows counted from the top, for a PNG file.
class PlotCanvas {
public:
    struct Rgb {
        std::uint8_t r, g, b;
    };
    // A chart's picture and the margins around its plotting area; the charts share all but
    // the height and the room above for a title and a key.
    struct Frame {
        int height;
        int top;
        int width = 960;
        int left = 70;
        int right = 20;
        int bottom = 50;
    };

    PlotCanvas(int width, int height);

    // A rectangle, laid over what is there with `alpha` of its colour.
    void Fill(int x0, int y0, int x1, int y1, Rgb c, float alpha = 1.0f);
    // A straight line `thickness` pixels wide.
    void Line(float x0, float y0, float x1, float y1, Rgb c, int thickness);
    // Text with its baseline at `y`, centred on `x` when asked.
    void Text(const engine::FontAtlas& font, const std::string& text, float x, float y,
              bool centred);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }

private:
    void Glyph(const engine::FontAtlas& font, const engine::TextVertex* quad);
    bool InImage(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    void Blend(int x, int y, Rgb c, float alpha);

    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};
