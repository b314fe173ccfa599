/*
 * Draws the win rates of a difficulty table as a PNG, with level running across and rate running
 * up. Axes turns a level, a tier and a rate into pixels, and the drawing helpers share it so that
 * bands, lines and labels line up. Write finds the range of levels in the rows, then paints grid,
 * bands, lines and legend in that order onto one canvas, later things covering earlier ones. A
 * tier is passed about as its index in PlayerTier::People(), which also picks its colour.
 */
#include "app/DifficultyPlot.h"

#include <algorithm>
#include <cmath>

#include "app/PlotCanvas.h"
#include "engine/io/PngFile.h"
#include "game/LevelGenerator/DifficultyCurve.h"
#include "tools/PlayerTier.h"

namespace {

constexpr PlotCanvas::Frame kWinRateFrame{520, 80};
// Faint enough for the grid to show through a band.
constexpr float kBandAlpha = 0.25f;

// One colour per tier, in the order of PlayerTier::People().
constexpr PlotCanvas::Rgb kTierColours[] = {{220, 100, 40}, {50, 110, 210}, {40, 150, 70}};

// The scale across for one plot. The number of levels is a divisor, so it must be at least 1;
// Write sees to that by refusing an empty table.
struct Axes {
    int firstLevel;
    int levels;

    float Slot() const {
        return static_cast<float>(kWinRateFrame.width - kWinRateFrame.left - kWinRateFrame.right) /
               static_cast<float>(levels);
    }
    // The half puts the point in the middle of the level's slot, so the first level sits half a
    // slot in from the left edge.
    float X(int level) const {
        return kWinRateFrame.left + Slot() * (static_cast<float>(level - firstLevel) + 0.5f);
    }
    // Each tier has its own third of a level's slot, so that bands that overlap in rate stay
    // apart.
    float TierWidth() const {
        // A tenth of the slot is left empty, which keeps neighbouring levels apart.
        return Slot() * 0.9f / static_cast<float>(PlayerTier::People().size());
    }
    // With three tiers each is 0.3 of a slot wide, and their centres fall at -0.3, 0 and +0.3 of a
    // slot from the level's own centre.
    float TierX(int level, std::size_t tier) const {
        return X(level) - Slot() * 0.45f + TierWidth() * (static_cast<float>(tier) + 0.5f);
    }
    // Pixels count downwards, so a rate of 1 gives the top edge of the plot area and 0 the bottom
    // edge.
    static float Y(float rate) {
        return kWinRateFrame.top +
               (1.0f - rate) * static_cast<float>(kWinRateFrame.height - kWinRateFrame.top -
                                                  kWinRateFrame.bottom);
    }
};

void DrawGrid(PlotCanvas& canvas, const engine::FontAtlas& font) {
    for (int percent = 0; percent <= 100; percent += 20) {
        const int y = static_cast<int>(std::lround(Axes::Y(static_cast<float>(percent) / 100.0f)));
        canvas.Fill(kWinRateFrame.left, y, kWinRateFrame.width - kWinRateFrame.right, y + 1,
                    {220, 220, 220});
        canvas.Text(font, std::to_string(percent) + "%", kWinRateFrame.left - 32.0f,
                    static_cast<float>(y + 5), true);
    }
}

void DrawBands(PlotCanvas& canvas, const Axes& axes, std::size_t tier) {
    const char* name = PlayerTier::People()[tier].name;
    for (int level = axes.firstLevel; level < axes.firstLevel + axes.levels; ++level) {
        const std::optional<DifficultyCurve::Band> band = DifficultyCurve::For(name, level);
        // The curve may have no band for this tier and level; that level then simply stays without
        // one.
        if (!band) {
            continue;
        }
        const float half = axes.TierWidth() / 2.0f;
        const float x = axes.TierX(level, tier);
        // The high end of the band is the smaller y and so comes first. The extra pixel keeps a
        // very narrow band visible.
        canvas.Fill(static_cast<int>(x - half), static_cast<int>(Axes::Y(band->high)),
                    static_cast<int>(x + half), static_cast<int>(Axes::Y(band->low)) + 1,
                    kTierColours[tier], kBandAlpha);
    }
}

// Joins the tier's points in the order the rows come, so the rows should be sorted by level, as
// DifficultyTable::Measure leaves them. Rows of other tiers are skipped.
void DrawRates(PlotCanvas& canvas, const Axes& axes, const std::vector<DifficultyTable::Row>& rows,
               std::size_t tier) {
    const std::string name = PlayerTier::People()[tier].name;
    bool first = true;
    float lastX = 0.0f, lastY = 0.0f;
    for (const DifficultyTable::Row& row : rows) {
        if (row.tier != name) {
            continue;
        }
        const float x = axes.TierX(row.level, tier), y = Axes::Y(row.winRate());
        // The first point has nothing before it to be joined to.
        if (!first) {
            canvas.Line(lastX, lastY, x, y, kTierColours[tier], 2);
        }
        canvas.Fill(static_cast<int>(x) - 3, static_cast<int>(y) - 3, static_cast<int>(x) + 4,
                    static_cast<int>(y) + 4, kTierColours[tier]);
        first = false;
        lastX = x;
        lastY = y;
    }
}

void DrawLegend(PlotCanvas& canvas, const engine::FontAtlas& font) {
    const std::size_t tiers = PlayerTier::People().size();
    for (std::size_t tier = 0; tier < tiers; ++tier) {
        // Spaces the entries 160 pixels apart around the middle: tiers 0, 1 and 2 land at -160, 0
        // and +160.
        const float x = kWinRateFrame.width / 2.0f + (static_cast<float>(tier) - 1.0f) * 160.0f;
        canvas.Fill(static_cast<int>(x) - 50, 50, static_cast<int>(x) - 30, 58, kTierColours[tier]);
        canvas.Text(font, PlayerTier::People()[tier].name, x + 10.0f, 59.0f, true);
    }
}

}  // namespace

bool DifficultyPlot::Write(const std::vector<DifficultyTable::Row>& rows, const std::string& path,
                           std::string& error) {
    engine::FontAtlas font;
    if (!font.Load(engine::FontAtlas::kDefaultFontPath, 16.0f, error)) {
        return false;
    }
    // Must come before the search below, whose results would point past the end of an empty
    // vector.
    if (rows.empty()) {
        error = "no rows to plot";
        return false;
    }
    const auto [lowest, highest] = std::minmax_element(
        rows.begin(), rows.end(), [](const DifficultyTable::Row& a, const DifficultyTable::Row& b) {
            return a.level < b.level;
        });
    // Both ends count: rows from level 3 to level 12 make 10 slots.
    const Axes axes{lowest->level, highest->level - lowest->level + 1};
    PlotCanvas canvas(kWinRateFrame.width, kWinRateFrame.height);
    canvas.Text(font, "Win rate per tier by level, over the designed bands",
                kWinRateFrame.width / 2.0f, 30, true);
    DrawGrid(canvas, font);
    const std::size_t tiers = PlayerTier::People().size();
    // All bands go down before the first line, so that no tier's band tints another tier's line.
    for (std::size_t tier = 0; tier < tiers; ++tier) {
        DrawBands(canvas, axes, tier);
    }
    for (std::size_t tier = 0; tier < tiers; ++tier) {
        DrawRates(canvas, axes, rows, tier);
    }
    DrawLegend(canvas, font);
    for (int level = axes.firstLevel; level <= highest->level; ++level) {
        // Above 40 levels the numbers would crowd, so just the multiples of 5 are written.
        if (axes.levels <= 40 || level % 5 == 0) {
            canvas.Text(font, std::to_string(level), axes.X(level),
                        static_cast<float>(kWinRateFrame.height - kWinRateFrame.bottom + 20), true);
        }
    }
    canvas.Text(font, "level", kWinRateFrame.width / 2.0f,
                static_cast<float>(kWinRateFrame.height - 8), true);
    return engine::PngFile::Write(path, kWinRateFrame.width, kWinRateFrame.height, canvas.pixels(),
                                  error);
}
