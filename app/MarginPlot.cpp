#include "app/MarginPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/io/PngFile.h"
#include "engine/render/FontAtlas.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 480;
constexpr int kLeft = 70;
constexpr int kRight = 20;
constexpr int kTop = 50;
constexpr int kBottom = 50;

struct Rgb {
    std::uint8_t r, g, b;
};

class Canvas {
public:
    Canvas() : _pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 255) {}

    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
                Blend(x, y, c, 1.0f);
            }
        }
    }

    // Text with its baseline at `y` (image rows, top first), centred on `x` when asked.
    void Text(const engine::FontAtlas& font, const std::string& text, float x, float y,
              bool centred) {
        if (centred) {
            x -= font.MeasureWidth(text, 1.0f) / 2.0f;
        }
        std::vector<engine::TextVertex> quads;
        // The atlas lays text out with y up: flip the baseline into that space and back.
        font.AppendText(text, {x, kHeight - y}, 1.0f, {}, quads);
        for (std::size_t q = 0; q + 5 < quads.size(); q += 6) {
            Glyph(font, quads.data() + q);
        }
    }

    const std::vector<std::uint8_t>& pixels() const { return _pixels; }

private:
    void Glyph(const engine::FontAtlas& font, const engine::TextVertex* quad) {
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
        const int top = kHeight - static_cast<int>(std::lround(y1));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int ax = atlasX + x, ay = atlasY + y;
                if (ax < font.width() && ay < font.height() && InImage(left + x, top + y)) {
                    const float cover =
                        font.pixels()[static_cast<std::size_t>(ay * font.width() + ax)] / 255.0f;
                    Blend(left + x, top + y, {40, 40, 40}, cover);
                }
            }
        }
    }

    static bool InImage(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }

    void Blend(int x, int y, Rgb c, float alpha) {
        std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        const std::uint8_t rgb[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) {
            p[i] = static_cast<std::uint8_t>(std::lround(p[i] + (rgb[i] - p[i]) * alpha));
        }
    }

    std::vector<std::uint8_t> _pixels;
};

}  // namespace

bool MarginPlot::Write(const std::vector<LevelProof::Row>& rows, const std::string& path,
                       std::string& error) {
    engine::FontAtlas font;
    if (!font.Load(engine::FontAtlas::kDefaultFontPath, 16.0f, error)) {
        return false;
    }
    long lowest = 0, highest = 1;
    for (const LevelProof::Row& row : rows) {
        lowest = std::min(lowest, row.margin());
        highest = std::max(highest, row.margin());
    }
    const float plotHeight = static_cast<float>(kHeight - kTop - kBottom);
    const float perUnit = plotHeight / static_cast<float>(highest - lowest);
    auto rowOf = [&](long margin) {
        return kTop + static_cast<int>(std::lround(static_cast<float>(highest - margin) * perUnit));
    };
    Canvas canvas;
    canvas.Text(font, "Built-in player's strength over the boss, by level", kWidth / 2.0f, 30,
                true);
    const long step = std::max(1L, (highest - lowest) / 8);
    for (long m = lowest - lowest % step; m <= highest; m += step) {
        canvas.Fill(kLeft, rowOf(m), kWidth - kRight, rowOf(m) + 1, {225, 225, 225});
        canvas.Text(font, std::to_string(m), kLeft - 30.0f, static_cast<float>(rowOf(m) + 5), true);
    }
    const float slot = static_cast<float>(kWidth - kLeft - kRight) /
                       static_cast<float>(std::max<std::size_t>(rows.size(), 1));
    const int zero = rowOf(0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int x0 = kLeft + static_cast<int>(slot * static_cast<float>(i) + slot * 0.15f);
        const int x1 = kLeft + static_cast<int>(slot * static_cast<float>(i + 1) - slot * 0.15f);
        const int bar = rowOf(rows[i].margin());
        const Rgb colour = rows[i].autoplay.won ? Rgb{70, 160, 90} : Rgb{200, 70, 60};
        canvas.Fill(x0, std::min(bar, zero), x1, std::max(bar, zero) + 1, colour);
        if (rows.size() <= 40 || rows[i].number % 5 == 0) {
            canvas.Text(font, std::to_string(rows[i].number), (x0 + x1) / 2.0f,
                        static_cast<float>(kHeight - kBottom + 20), true);
        }
    }
    canvas.Fill(kLeft, zero, kWidth - kRight, zero + 2, {60, 60, 60});
    canvas.Text(font, "level", kWidth / 2.0f, static_cast<float>(kHeight - 8), true);
    return engine::PngFile::Write(path, kWidth, kHeight, canvas.pixels(), error);
}
