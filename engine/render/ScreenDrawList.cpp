#include "engine/render/ScreenDrawList.h"

#include "engine/ui/Sprite.h"

namespace engine {

namespace {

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
    Vec2 low = rect.Min(), high = rect.Max();
    // Sprite rows run from the top down, so the top edge samples v = 0.
    TextVertex topLeft{low.x, high.y, 0.0f, 0.0f, color};
    TextVertex topRight{high.x, high.y, 1.0f, 0.0f, color};
    TextVertex bottomLeft{low.x, low.y, 0.0f, 1.0f, color};
    TextVertex bottomRight{high.x, low.y, 1.0f, 1.0f, color};
    _vertices.insert(_vertices.end(),
                     {topLeft, bottomLeft, bottomRight, topLeft, bottomRight, topRight});
    Extend(sprite ? Fill::Picture : Fill::Solid, sprite, first);
}

void ScreenDrawList::AddText(const FontAtlas& atlas, std::string_view text, Vec2 origin,
                             float scale, const Color& color) {
    std::size_t first = _vertices.size();
    atlas.AppendText(text, origin, scale, color, _vertices);
    Extend(Fill::Glyphs, nullptr, first);
}

void ScreenDrawList::Extend(Fill fill, const Sprite* sprite, std::size_t firstVertex) {
    int added = static_cast<int>(_vertices.size() - firstVertex);
    if (added == 0) {
        return;
    }
    for (std::size_t i = firstVertex; i < _vertices.size(); ++i) {
        _vertices[i].depth = _depth;
    }
    if (!_runs.empty() && _runs.back().fill == fill && SamePicture(_runs.back().sprite, sprite)) {
        _runs.back().count += added;
        return;
    }
    _runs.push_back({fill, sprite, static_cast<int>(firstVertex), added});
}

}  // namespace engine
