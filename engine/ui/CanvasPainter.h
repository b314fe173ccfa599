#pragma once

#include "engine/core/ScreenRect.h"

namespace engine {

class DefaultFont;
class ScreenDrawList;
class Scenode;

// Walks a canvas's nodes depth first, so a parent lies under its children and a later sibling
// over an earlier one, and adds each one's image and text, laid out by its RectTransform, to
// the screen's draw list.
class CanvasPainter {
public:
    // `scale` is screen pixels per reference pixel.
    CanvasPainter(DefaultFont& font, ScreenDrawList& list, float scale);

    // The elements of the node and its active descendants; returns how many were added.
    int AddNode(const Scenode& node, const ScreenRect& parentRect);

private:
    bool AddImage(const Scenode& node, const ScreenRect& rect);
    bool AddText(const Scenode& node, const ScreenRect& rect);

    DefaultFont& _font;
    ScreenDrawList& _list;
    float _scale;
};

}  // namespace engine
