/*
 * Turns rectangles, bands, triangles and text into one vertex array plus the runs that say how to
 * draw it. Each adding method notes where its vertices start, appends them and hands that index to
 * Extend, which stamps the depth and grows the last run or opens a new one. Drawing order is
 * therefore the order of the calls.
 */
#include "engine/render/ScreenDrawList.h"

#include "engine/core/Sprite.h"

namespace engine {

namespace {

// Compares sprites by value too, so equal ones held at different addresses still share a run.
bool SamePicture(const Sprite* a, const Sprite* b) {
    return a == b || (a && b && *a == *b);
}

}  // namespace

void ScreenDrawList::Clear() {
    _vertices.clear();
    _runs.clear();
    _depth = 0.0f;
}

void ScreenDrawList::AddRect(const ScreenRect& rect, const Color& color, const Sprite* sprite) {
    std::size_t first = _vertices.size();
    AppendQuad(rect, color);
    Extend(sprite ? Fill::Picture : Fill::Solid, sprite, nullptr, first);
}

void ScreenDrawList::AddRect(const ScreenRect& rect, const Color& color, const Material& material) {
    std::size_t first = _vertices.size();
    AppendQuad(rect, color);
    Extend(Fill::Material, nullptr, &material, first);
}

// Two triangles, both counter-clockwise with y pointing up, sharing the diagonal from top left to
// bottom right.
void ScreenDrawList::AppendQuad(const ScreenRect& rect, const Color& color) {
    Vec2 low = rect.Min(), high = rect.Max();
    // Sprite rows run from the top down, so the top edge samples v = 0.
    TextVertex topLeft{low.x, high.y, 0.0f, 0.0f, color};
    TextVertex topRight{high.x, high.y, 1.0f, 0.0f, color};
    TextVertex bottomLeft{low.x, low.y, 0.0f, 1.0f, color};
    TextVertex bottomRight{high.x, low.y, 1.0f, 1.0f, color};
    _vertices.insert(_vertices.end(),
                     {topLeft, bottomLeft, bottomRight, topLeft, bottomRight, topRight});
}

void ScreenDrawList::AddTriangle(Vec2 a, Vec2 b, Vec2 c, const Color& color) {
    std::size_t first = _vertices.size();
    _vertices.insert(_vertices.end(), {TextVertex{a.x, a.y, 0.0f, 0.0f, color},
                                       TextVertex{b.x, b.y, 0.0f, 0.0f, color},
                                       TextVertex{c.x, c.y, 0.0f, 0.0f, color}});
    Extend(Fill::Solid, nullptr, nullptr, first);
}

void ScreenDrawList::AddSegment(Vec2 from, Vec2 to, float fromWidth, float toWidth,
                                const Color& fromColor, const Color& toColor) {
    Vec2 along = to - from;
    float length = along.Magnitude();
    // A segment without length has no direction, and dividing by it below would give no usable
    // numbers.
    if (length <= 0.0f) {
        return;
    }
    // The unit vector at right angles to the segment. From (0,0) to (10,0) it is (0,1), so a width
    // of 4 puts the first end's corners at (0,2) and (0,-2).
    Vec2 side(-along.y / length, along.x / length);
    Vec2 a0 = from + side * (fromWidth * 0.5f), a1 = from - side * (fromWidth * 0.5f);
    Vec2 b0 = to + side * (toWidth * 0.5f), b1 = to - side * (toWidth * 0.5f);
    std::size_t first = _vertices.size();
    _vertices.insert(
        _vertices.end(),
        {TextVertex{a0.x, a0.y, 0.0f, 0.0f, fromColor},
         TextVertex{a1.x, a1.y, 0.0f, 0.0f, fromColor}, TextVertex{b1.x, b1.y, 0.0f, 0.0f, toColor},
         TextVertex{a0.x, a0.y, 0.0f, 0.0f, fromColor}, TextVertex{b1.x, b1.y, 0.0f, 0.0f, toColor},
         TextVertex{b0.x, b0.y, 0.0f, 0.0f, toColor}});
    Extend(Fill::Solid, nullptr, nullptr, first);
}

void ScreenDrawList::AddText(const FontAtlas& atlas, std::string_view text, Vec2 origin,
                             float scale, const Color& color) {
    std::size_t first = _vertices.size();
    atlas.AppendText(text, origin, scale, color, _vertices);
    Extend(Fill::Glyphs, nullptr, nullptr, first);
}

void ScreenDrawList::Extend(Fill fill, const Sprite* sprite, const Material* material,
                            std::size_t firstVertex) {
    // Must run after the vertices are appended: what lies past firstVertex is what this call
    // added. Nothing added means no empty run.
    int added = static_cast<int>(_vertices.size() - firstVertex);
    if (added == 0) {
        return;
    }
    for (std::size_t i = firstVertex; i < _vertices.size(); ++i) {
        _vertices[i].depth = _depth;
    }
    // Only the last run may grow, or shapes would be drawn out of order. Two plain rectangles make
    // one run of 12 vertices, but a sprite between them makes three runs. Depth is kept per
    // vertex, so changing it splits nothing. Materials are matched by address.
    if (!_runs.empty() && _runs.back().fill == fill && SamePicture(_runs.back().sprite, sprite) &&
        _runs.back().material == material) {
        _runs.back().count += added;
        return;
    }
    _runs.push_back({fill, sprite, material, static_cast<int>(firstVertex), added});
}

}  // namespace engine
