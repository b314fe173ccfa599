#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/ScreenRect.h"
#include "engine/core/Vec2.h"
#include "engine/render/FontAtlas.h"

namespace engine {

class Material;
class Sprite;

// Screen-space triangles in drawing order, grouped into runs that share what they sample:
// nothing (plain colour), one sprite, the font atlas, or one interface material's program. Cleared
// and refilled every frame; its vectors keep their capacity, so a steady frame allocates nothing.
class ScreenDrawList {
public:
    enum class Fill { Solid, Picture, Glyphs, Material };

    struct Run {
        Fill fill = Fill::Solid;
        // Set for Fill::Picture; it must outlive the draw.
        const Sprite* sprite = nullptr;
        // Set for Fill::Material; it must outlive the draw.
        const Material* material = nullptr;
        int first = 0;
        int count = 0;
    };

    void Clear();
    // The view depth given to what is added from now on (0 after Clear); it only matters when
    // the list is drawn depth-tested against the scene, as labels in the world are.
    void SetDepth(float depth) { _depth = depth; }
    // A rectangle of `color`, or of `sprite` tinted by it when a sprite is given.
    void AddRect(const ScreenRect& rect, const Color& color, const Sprite* sprite = nullptr);
    // A rectangle drawn by an interface material's program, tinted by `color`.
    void AddRect(const ScreenRect& rect, const Color& color, const Material& material);
    // A triangle of one colour.
    void AddTriangle(Vec2 a, Vec2 b, Vec2 c, const Color& color);
    // A straight band from `from` to `to`, its width (pixels) and colour running from the
    // first end's to the second's.
    void AddSegment(Vec2 from, Vec2 to, float fromWidth, float toWidth, const Color& fromColor,
                    const Color& toColor);
    // A line of text whose baseline starts at `origin`.
    void AddText(const FontAtlas& atlas, std::string_view text, Vec2 origin, float scale,
                 const Color& color);

    bool empty() const { return _vertices.empty(); }
    const std::vector<TextVertex>& vertices() const { return _vertices; }
    const std::vector<Run>& runs() const { return _runs; }

private:
    void AppendQuad(const ScreenRect& rect, const Color& color);
    void Extend(Fill fill, const Sprite* sprite, const Material* material, std::size_t firstVertex);

    float _depth = 0.0f;
    std::vector<TextVertex> _vertices;
    std::vector<Run> _runs;
};

}  // namespace engine
