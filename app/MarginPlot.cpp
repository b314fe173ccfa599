/*
 * Draws one bar per proof row on a canvas in memory and writes it out as a PNG. The rows are read
 * twice: first for the range of margins, which fixes the vertical scale, then for the bars. Later
 * drawing covers earlier drawing, so grid lines come first, bars next and the zero line last. A
 * font that cannot be loaded or a file that cannot be written gives false with `error` set.
 */
#include "app/MarginPlot.h"

#include <algorithm>
#include <cmath>

#include "app/PlotCanvas.h"
#include "engine/io/PngFile.h"
#include "engine/render/FontAtlas.h"

namespace {

constexpr PlotCanvas::Frame kMarginFrame{480, 50};

using Rgb = PlotCanvas::Rgb;

}  // namespace

bool MarginPlot::Write(const std::vector<LevelProof::Row>& rows, const std::string& path,
                       std::string& error) {
    engine::FontAtlas font;
    if (!font.Load(engine::FontAtlas::kDefaultFontPath, 16.0f, error)) {
        return false;
    }
    // Starting from 0 and 1 keeps the zero line on the chart and the range at least 1, so the
    // division for `perUnit` is sound even with no rows or all margins zero.
    long lowest = 0, highest = 1;
    for (const LevelProof::Row& row : rows) {
        lowest = std::min(lowest, row.margin());
        highest = std::max(highest, row.margin());
    }
    const float plotHeight =
        static_cast<float>(kMarginFrame.height - kMarginFrame.top - kMarginFrame.bottom);
    const float perUnit = plotHeight / static_cast<float>(highest - lowest);
    // Rows count downwards, so the highest margin lands on the top edge. With margins from -10 to
    // 28 the 380 pixel plot gives 10 pixels a unit: 28 is row 50, 0 is row 330 and -10 is row 430.
    auto rowOf = [&](long margin) {
        return kMarginFrame.top +
               static_cast<int>(std::lround(static_cast<float>(highest - margin) * perUnit));
    };
    PlotCanvas canvas(kMarginFrame.width, kMarginFrame.height);
    canvas.Text(font, "Built-in player's strength over the boss, by level",
                kMarginFrame.width / 2.0f, 30, true);
    const long step = std::max(1L, (highest - lowest) / 8);
    // The remainder takes the sign of `lowest`, so the first grid line is a multiple of `step`
    // inside the range: -10 with step 4 starts at -8, and 0 gets a line too.
    for (long m = lowest - lowest % step; m <= highest; m += step) {
        canvas.Fill(kMarginFrame.left, rowOf(m), kMarginFrame.width - kMarginFrame.right,
                    rowOf(m) + 1, {225, 225, 225});
        canvas.Text(font, std::to_string(m), kMarginFrame.left - 30.0f,
                    static_cast<float>(rowOf(m) + 5), true);
    }
    const float slot =
        static_cast<float>(kMarginFrame.width - kMarginFrame.left - kMarginFrame.right) /
        static_cast<float>(std::max<std::size_t>(rows.size(), 1));
    const int zero = rowOf(0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Bars leave 15% of the slot free on either side. Thirty levels give slots of 29 pixels,
        // and the first bar runs from 74 to 94.
        const int x0 =
            kMarginFrame.left + static_cast<int>(slot * static_cast<float>(i) + slot * 0.15f);
        const int x1 =
            kMarginFrame.left + static_cast<int>(slot * static_cast<float>(i + 1) - slot * 0.15f);
        const int bar = rowOf(rows[i].margin());
        // The colour follows the result of the fight, not the sign of the margin.
        const Rgb colour = rows[i].autoplay.won ? Rgb{70, 160, 90} : Rgb{200, 70, 60};
        canvas.Fill(x0, std::min(bar, zero), x1, std::max(bar, zero) + 1, colour);
        // Past 40 levels the numbers would crowd, so just the multiples of 5 are written.
        if (rows.size() <= 40 || rows[i].number % 5 == 0) {
            canvas.Text(font, std::to_string(rows[i].number), (x0 + x1) / 2.0f,
                        static_cast<float>(kMarginFrame.height - kMarginFrame.bottom + 20), true);
        }
    }
    canvas.Fill(kMarginFrame.left, zero, kMarginFrame.width - kMarginFrame.right, zero + 2,
                {60, 60, 60});
    canvas.Text(font, "level", kMarginFrame.width / 2.0f,
                static_cast<float>(kMarginFrame.height - 8), true);
    return engine::PngFile::Write(path, kMarginFrame.width, kMarginFrame.height, canvas.pixels(),
                                  error);
}
