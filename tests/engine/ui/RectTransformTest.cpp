/*
 * Checks how layout rectangles are computed, from a single placement inside a given parent up to a
 * chain of nodes under a canvas. The canvas turns the screen size into a scale, and that scale
 * applies to positions and sizes but not to the anchors, which are fractions of the parent. Sizing
 * an element to its picture is tested last.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Compares field by field with a small rounding tolerance, so a failure shows which of the four is
// off.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST(RectTransformTest, PlacesAnchorsPivotPositionAndSizeInsideTheParent) {
    const ScreenRect parent{10, 20, 200, 400};
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        float scale;
        ScreenRect expected;
    };
    // Size is the anchor span times the parent size, plus size times scale. For "moved", x is 10 +
    // 0.5 * 200 + 5 * 2 - 0.5 * 80 = 80. For "top band", the height is 0 + 50 * 2 = 100 and its
    // top sits at 420, so y is 320.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {40, 20}, 1, {90, 210, 40, 20}},
        {"scaled", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {40, 20}, 2, {70, 200, 80, 40}},
        {"moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {5, -10}, {40, 20}, 2, {80, 180, 80, 40}},
        {"top edge", {.5f, 1}, {.5f, 1}, {.5f, 1}, {}, {40, 20}, 1, {90, 400, 40, 20}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {3, 4}, {40, 20}, 1, {13, 24, 40, 20}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {}, {0, 0}, 3, parent},
        {"stretched inset", {0, 0}, {1, 1}, {.5f, .5f}, {}, {-20, -40}, 1, {20, 40, 180, 360}},
        {"top band", {0, 1}, {1, 1}, {.5f, 1}, {}, {0, 50}, 2, {10, 320, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& rect = world.CreateNode("Element").AddComponent<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.size;
        ExpectRect(rect.Place(parent, c.scale), c.expected);
    }
}

TEST(RectTransformTest, CanvasScaleMatchesTheWidthOrFitsTheWholeReference) {
    struct Case {
        Canvas::ScaleMode mode;
        int width, height;
        float scale;
    };
    // Against the 720x1280 reference, 1440x1280 gives ratios of 2 for width and 1 for height:
    // MatchWidth takes 2, Fit takes the smaller, 1.
    const Case cases[] = {
        {Canvas::ScaleMode::MatchWidth, 360, 640, 0.5f},
        {Canvas::ScaleMode::MatchWidth, 1440, 1280, 2.0f},  // wide screen: reference overflows
        {Canvas::ScaleMode::Fit, 1440, 1280, 1.0f},
        {Canvas::ScaleMode::Fit, 360, 1280, 0.5f},
    };
    for (const Case& c : cases) {
        World world;
        auto& canvas = world.CreateNode("Canvas").AddComponent<Canvas>();
        canvas.scaleMode = c.mode;
        EXPECT_FLOAT_EQ(canvas.ScaleFor(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}

TEST(RectTransformTest, ScreenRectFollowsParentsWithAndWithoutRectTransformsUpToTheCanvas) {
    World world;
    Scenode& canvasNode = world.CreateNode("Canvas");
    canvasNode.AddComponent<Canvas>();
    auto& bar = world.CreateNode("Bar", &canvasNode).AddComponent<RectTransform>();
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, 200};
    // The label below must be placed in the bar's rectangle, as if this node were not between
    // them.
    Scenode& group = world.CreateNode("Group", &bar.node());  // no layout of its own
    auto& label = world.CreateNode("Label", &group).AddComponent<RectTransform>();
    label.SetAnchor({0, 0});
    label.sizeDelta = {100, 50};

    // 360x800: half scale; the bar spans the top 100 pixels.
    ExpectRect(bar.ScreenRectOn(360, 800), {0, 700, 360, 100});
    // 100x50 at half scale is 50x25, and y 700 is the bar's bottom edge.
    ExpectRect(label.ScreenRectOn(360, 800), {0, 700, 50, 25});
}

TEST(RectTransformTest, NativeSizeTakesTheSpritePixelsAndIgnoresAnEmptySprite) {
    World world;
    Scenode& node = world.CreateNode("Picture");
    auto& rect = node.AddComponent<RectTransform>();
    auto& image = node.AddComponent<Image>();
    // No sprite is set yet, so the size must stay at its initial 100x100.
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta, Vec2(100, 100));
    image.SetSprite(Sprite(3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 255)));
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta, Vec2(3, 2));
    // A 3x2 sprite needs 3 * 2 * 4 = 24 bytes; with 5 it comes out empty.
    EXPECT_TRUE(Sprite(3, 2, std::vector<std::uint8_t>(5)).empty());
}

}  // namespace
}  // namespace engine
