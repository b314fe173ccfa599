/*
 * Turns a tree of nodes into entries of the screen's draw list. AddNode places a node inside its
 * parent's rectangle, adds its image and then its text, so the text lies on top, and hands the
 * resulting rectangle down to the children. The scale is fixed for the whole walk and applies to
 * layout, letters and outlines alike.
 */
#include "engine/ui/CanvasPainter.h"

#include <numbers>

#include "engine/render/DefaultFont.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/Text.h"
#include "engine/scene/Scenode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CanvasPainter::CanvasPainter(DefaultFont& font, ScreenDrawList& list, float scale)
    : _font(font), _list(list), _scale(scale) {}

int CanvasPainter::AddNode(const Scenode& node, const ScreenRect& parentRect) {
    // An inactive node cuts off its whole branch, so nothing below it is visited.
    if (!node.activeInHierarchy()) {
        return 0;
    }
    int added = 0;
    // A node without a RectTransform draws nothing itself, even with an Image or Text on it, but
    // its children are still laid out in the rectangle it was given.
    ScreenRect rect = parentRect;
    if (const RectTransform* layout = node.GetComponent<RectTransform>()) {
        rect = layout->Place(parentRect, _scale);
        added += AddImage(node, rect) ? 1 : 0;
        added += AddText(node, rect) ? 1 : 0;
    }
    for (const Scenode* child : node.children()) {
        added += AddNode(*child, rect);
    }
    return added;
}

bool CanvasPainter::AddImage(const Scenode& node, const ScreenRect& rect) {
    const Image* image = node.GetComponent<Image>();
    if (!image || !image->enabled()) {
        return false;
    }
    if (image->material && image->material->shader().IsScreenShader()) {
        _list.AddRect(rect, image->color, *image->material);
        return true;
    }
    _list.AddRect(rect, image->color, image->sprite.empty() ? nullptr : &image->sprite);
    return true;
}

// One line centred in its rectangle, the capitals' middle on the rectangle's middle.
bool CanvasPainter::AddText(const Scenode& node, const ScreenRect& rect) {
    const Text* text = node.GetComponent<Text>();
    if (!text || !text->enabled() || text->text.empty()) {
        return false;
    }
    const FontAtlas* font = _font.Load();
    if (!font) {
        return false;
    }
    float letterPixels = text->fontSize * _scale;
    // A font size of 40 at scale 1.5 asks for 60 pixel letters; from an atlas made at 48 pixels
    // that is a font scale of 1.25.
    float fontScale = letterPixels / font->pixelHeight();
    Vec2 center = rect.Center();
    Vec2 origin(center.x - font->MeasureWidth(text->text, fontScale) * 0.5f,
                center.y - DefaultFont::kCapitalShare * letterPixels * 0.5f);
    if (text->outlineWidth > 0.0f) {
        // The letters stamped around their place in eight directions make the rim.
        const float rim = text->outlineWidth * _scale;
        // Each axis gets about 0.707 of the rim so that the diagonal stamps lie as far out as the
        // straight ones: a rim of 4 gives about 2.83 by 2.83.
        const float diagonal = rim * std::numbers::sqrt2_v<float> * 0.5f;
        const Vec2 offsets[] = {{rim, 0.0f},           {-rim, 0.0f},          {0.0f, rim},
                                {0.0f, -rim},          {diagonal, diagonal},  {-diagonal, diagonal},
                                {diagonal, -diagonal}, {-diagonal, -diagonal}};
        for (const Vec2& offset : offsets) {
            _list.AddText(*font, text->text, origin + offset, fontScale, text->outlineColor);
        }
    }
    // The fill goes in last to cover the inner part of the stamps. Outlined or not, the text
    // counts as one element.
    _list.AddText(*font, text->text, origin, fontScale, text->color);
    return true;
}

}  // namespace engine
