/*
 * Draws interface elements into a small picture and checks the pixels read back, from plain
 * rectangles, sprites and text to outlines, transition materials and painters that are no canvas.
 * The fixture puts one canvas in the world; its helpers hang elements on that canvas, and a test
 * then calls Draw and probes the result with PixelAt or CountColor. Sizes are given in reference
 * pixels but probes in screen pixels, four to one. Anchors count upwards from the bottom of the
 * screen, while read-back rows count down from the top. Changes to the scene show only after
 * another Draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Sprite.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderTestContext.h"

namespace engine::test {
namespace {

const Color kUiRed{1, 0, 0, 1};
const Color kUiGreen{0, 1, 0, 1};
const Color kUiBlue{0, 0, 1, 1};
const Color kYellow{1, 1, 0, 1};

// A quarter of the reference screen: one screen pixel is four reference pixels.
class UiRenderTest : public RenderTestContext {
protected:
    // 180 by 320 is the 720 by 1280 reference screen divided by four, so an element of 720 by 1280
    // covers the whole picture.
    UiRenderTest() : RenderTestContext(180, 320) {}

    void SetUp() override {
        RenderTestContext::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked about
        // again before the world is used.
        if (IsSkipped()) {
            return;
        }
        canvasNode = &world->CreateNode("Canvas");
        canvas = &canvasNode->AddComponent<Canvas>();
    }

    // Without a parent the element goes straight under the canvas. Only anchor and size are set,
    // so any offset keeps its default.
    RectTransform& AddElement(const std::string& name, Vec2 anchor, Vec2 size,
                              Scenode* parent = nullptr) {
        Scenode& node = world->CreateNode(name, parent ? parent : canvasNode);
        auto& rect = node.AddComponent<RectTransform>();
        rect.SetAnchor(anchor);
        rect.sizeDelta = size;
        return rect;
    }

    // The returned reference lets a test change the image between draws; it ends with the node,
    // which some tests destroy themselves.
    Image& AddImage(const std::string& name, Vec2 anchor, Vec2 size, const Color& color) {
        auto& image = AddElement(name, anchor, size).node().AddComponent<Image>();
        image.color = color;
        return image;
    }

    Text& AddText(const std::string& name, Vec2 anchor, Vec2 size, const std::string& words,
                  const Color& color) {
        auto& text = AddElement(name, anchor, size).node().AddComponent<Text>();
        text.SetText(words);
        text.SetColor(color);
        // 160 reference pixels come to 40 on the screen. Callers wanting another size set it on
        // the returned text before drawing.
        text.fontSize = 160.0f;
        return text;
    }

    // Pixels of `color` inside and outside a screen rectangle given top-down, as the read-back.
    struct Count {
        int inside = 0;
        int outside = 0;
    };
    // The right and bottom bounds are exclusive, so a full-width band is 0 to width. Pixels
    // further than the tolerance of 40 from the colour, such as blended glyph edges, enter neither
    // count.
    Count CountColor(const Color& color, int left, int top, int right, int bottom) const {
        Count count;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!Near(PixelAt(x, y), color, 40)) {
                    continue;
                }
                bool in = x >= left && x < right && y >= top && y < bottom;
                ++(in ? count.inside : count.outside);
            }
        }
        return count;
    }

    Scenode* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiRenderTest, ImageCoversItsScaledRectangleAndNothingElse) {
    // 400x200 reference pixels at the centre: 100x50 screen pixels around (90, 160).
    AddImage("Panel", {0.5f, 0.5f}, {400, 200}, kUiRed);
    Draw();
    struct Probe {
        int x, y;
        bool covered;
    };
    // The panel spans columns 40 to 139 and rows 135 to 184. The probes keep one to three pixels
    // away from its edges, so they do not hang on how an edge itself is rounded.
    const Probe probes[] = {
        {90, 160, true},  {41, 136, true},   {138, 183, true},  // centre and inner corners
        {38, 160, false}, {142, 160, false},                    // left and right of it
        {90, 133, false}, {90, 187, false},                     // above and below it
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(Near(PixelAt(p.x, p.y), kUiRed), p.covered)
            << p.x << "," << p.y << " " << PixelAt(p.x, p.y);
        // Being not red is too little: a half-blended or wrongly coloured pixel would pass that,
        // so the background must be untouched as well.
        if (!p.covered) {
            EXPECT_TRUE(Near(PixelAt(p.x, p.y), kBackground)) << p.x << "," << p.y;
        }
    }
    EXPECT_EQ(renderer->lastFrame().uiElementsDrawn, 1);
}

TEST_F(UiRenderTest, TranslucentImageBlendsOverTheSceneAndLaterSiblingsDrawOnTop) {
    // The sheet fills the screen, so the pixel at (10, 10) shows the blend alone, while the
    // 20-pixel badge added after it decides the centre.
    AddImage("Sheet", {0.5f, 0.5f}, {720, 1280}, Color(1, 1, 1, 0.5f));
    AddImage("Badge", {0.5f, 0.5f}, {80, 80}, kUiBlue);
    Draw();
    Color half = Color::Lerp(kBackground, Color::White(), 0.5f);
    EXPECT_TRUE(Near(PixelAt(10, 10), half, 4)) << PixelAt(10, 10);
    EXPECT_TRUE(Near(Center(), kUiBlue)) << Center();
}

TEST_F(UiRenderTest, SpriteIsDrawnUprightAndTintedByTheImageColour) {
    // Top row red, green; bottom row blue, yellow.
    Sprite quarters(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255});
    // 400 reference pixels make a square of 100, over columns 40 to 139 and rows 110 to 209. Each
    // quarter is 50 wide, which puts the first middle at (65, 135). The white tint leaves the
    // sprite's colours as they are.
    Image& image = AddImage("Picture", {0.5f, 0.5f}, {400, 400}, Color::White());
    image.SetSprite(quarters);
    Draw();
    // Near the quarters' middles, where the filtering hardly mixes in a neighbour.
    EXPECT_TRUE(Near(PixelAt(65, 135), kUiRed, 10)) << PixelAt(65, 135);
    EXPECT_TRUE(Near(PixelAt(115, 135), kUiGreen, 10)) << PixelAt(115, 135);
    EXPECT_TRUE(Near(PixelAt(65, 185), kUiBlue, 10)) << PixelAt(65, 185);
    EXPECT_TRUE(Near(PixelAt(115, 185), kYellow, 10)) << PixelAt(115, 185);

    // The tint's alpha applies to the sprite too: at zero, the opaque red quarter must vanish
    // entirely.
    image.SetColor(Color(1, 1, 1, 0));
    Draw();
    EXPECT_TRUE(Near(PixelAt(65, 135), kBackground)) << PixelAt(65, 135);
}

TEST_F(UiRenderTest, ScreenTextDrawsItsColourInsideItsRectangle) {
    AddText("Words", {0.5f, 0.5f}, {600, 240}, "HIT", kYellow);
    Draw();
    // 150x60 screen pixels around the centre.
    Count count = CountColor(kYellow, 15, 130, 165, 190);
    EXPECT_GT(count.inside, 200);
    EXPECT_EQ(count.outside, 0);
    // The whole label counts as one element, not one per letter.
    EXPECT_EQ(renderer->lastFrame().uiElementsDrawn, 1);
}

TEST_F(UiRenderTest, AnchorsPlaceElementsAtTheTopOrTheBottomOfTheScreen) {
    struct Case {
        const char* name;
        Vec2 anchor;
        int top, bottom;  // rows the element may use, read-back order
    };
    const Case cases[] = {
        {"top", {0.5f, 1.0f}, 0, 40},
        {"bottom", {0.5f, 0.0f}, 280, 320},
    };
    // 160 reference pixels are 40 rows, so the bar fills rows 0 to 39 at anchor height 1 and rows
    // 280 to 319 at anchor height 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image& image = AddImage("Bar", c.anchor, {720, 160}, kUiRed);
        Text& text = AddText("Label", c.anchor, {720, 160}, "LEVEL", kYellow);
        Draw();
        EXPECT_EQ(CountColor(kUiRed, 0, c.top, width, c.bottom).outside, 0);
        EXPECT_GT(CountColor(kUiRed, 0, c.top, width, c.bottom).inside, 0);
        Count letters = CountColor(kYellow, 0, c.top, width, c.bottom);
        EXPECT_GT(letters.inside, 50);
        EXPECT_EQ(letters.outside, 0);
        // Both go before the next case; left in place, the top bar would be counted as outside the
        // bottom band.
        world->DestroyImmediate(image.node());
        world->DestroyImmediate(text.node());
    }
}

TEST_F(UiRenderTest, HiddenBranchesDisabledImagesAndInactiveCanvasesAreLeftOut) {
    Image& image = AddImage("Panel", {0.5f, 0.5f}, {400, 400}, kUiRed);
    struct Step {
        const char* what;
        bool nodeActive, imageEnabled, canvasActive;
    };
    const Step steps[] = {
        {"node hidden", false, true, true},
        {"image disabled", true, false, true},
        {"canvas hidden", true, true, false},
        {"all shown", true, true, true},
    };
    // Each step sets all three switches, so none leans on the one before. The last step turns
    // everything on again and shows that hiding leaves no lasting effect.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        image.node().SetActive(s.nodeActive);
        image.setEnabled(s.imageEnabled);
        canvasNode->SetActive(s.canvasActive);
        Draw();
        bool shown = s.nodeActive && s.imageEnabled && s.canvasActive;
        EXPECT_EQ(Near(Center(), kUiRed), shown) << Center();
    }
}

TEST_F(UiRenderTest, InterfaceIsDrawnOverMeshesAndWithoutACamera) {
    AddMesh("Box", Box({1, 1, 1}), {Unlit(kUiGreen)});
    AddImage("Badge", {0.5f, 0.5f}, {80, 80}, kUiBlue);
    Draw();
    EXPECT_TRUE(Near(Center(), kUiBlue)) << Center();

    // The camera goes with its node, so `camera` must not be used from here on. Without one the
    // picture is cleared to black instead of the background colour.
    world->DestroyImmediate(camera->node());
    Draw();
    EXPECT_TRUE(Near(Center(), kUiBlue)) << Center();
    EXPECT_TRUE(Near(PixelAt(5, 5), Color::Black())) << PixelAt(5, 5);
}

TEST_F(UiRenderTest, ACanvasInsideAnotherIsDrawnOnceAsPartOfTheOuterOne) {
    RectTransform& inner = AddElement("Inner", {0.5f, 0.5f}, {400, 400});
    // If the inner canvas also painted by itself, the badge would look the same but be counted
    // twice, which is why the element count is checked too.
    inner.node().AddComponent<Canvas>();
    AddElement("Badge", {0.5f, 0.5f}, {80, 80}, &inner.node()).node().AddComponent<Image>().color =
        kUiBlue;
    Draw();
    EXPECT_TRUE(Near(Center(), kUiBlue)) << Center();
    EXPECT_EQ(renderer->lastFrame().uiElementsDrawn, 1);
}

// Whatever paints on the screen is drawn by the renderer, which knows no canvas.
class StripePainter : public ScreenPainter {
public:
    // The rectangle is in screen pixels with y counted from the bottom, so it covers read-back
    // rows 310 to 319. The returned number is how many elements were drawn, and it goes into the
    // frame's uiElementsDrawn.
    int Paint(int screenWidth, int, DefaultFont&, ScreenDrawList& list) const override {
        list.AddRect({0.0f, 0.0f, static_cast<float>(screenWidth), 10.0f}, kYellow);
        return 1;
    }
};

TEST_F(UiRenderTest, AnyScreenPainterIsDrawnOverTheSceneInTheOrderItBecameActive) {
    // The canvas became active in SetUp, before the stripe exists, so the stripe must come out on
    // top. The panel covers the bottom 50 rows; row 300 is therefore panel only and row 315 lies
    // in both.
    AddImage("Panel", {0.5f, 0.0f}, {720, 200}, kUiRed);
    world->CreateNode("Stripe").AddComponent<StripePainter>();
    Draw();
    // Read-back rows run from the top down: the stripe is the bottom ten rows, over the panel.
    EXPECT_TRUE(Near(PixelAt(90, height - 5), kYellow)) << PixelAt(90, height - 5);
    EXPECT_TRUE(Near(PixelAt(90, height - 20), kUiRed)) << PixelAt(90, height - 20);
    EXPECT_EQ(renderer->lastFrame().uiElementsDrawn, 2);
}

// Set GAMBIT_UI_PNG to a file path to look at a frame with an image, a sprite and text.
TEST_F(UiRenderTest, PreviewFrameCanBeWrittenAsPng) {
    const char* path = std::getenv("GAMBIT_UI_PNG");
    // An ordinary run ends here as skipped, since the picture is meant for the eye and nothing but
    // the writing is checked.
    if (!path) {
        GTEST_SKIP() << "GAMBIT_UI_PNG not set";
    }
    AddMesh("Box", Box({1, 1, 1}), {Unlit(kUiGreen)});
    AddImage("Sheet", {0.5f, 0.0f}, {720, 300}, Color(0, 0, 0, 0.5f));
    Image& picture = AddImage("Picture", {0.5f, 0.5f}, {200, 200}, Color(1, 1, 1, 0.8f));
    // The third pixel, at the bottom left, has zero alpha, so what lies behind the picture shows
    // through that quarter.
    picture.SetSprite(
        Sprite(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 0, 255}));
    AddText("Level", {0.5f, 1.0f}, {720, 160}, "level 3", Color::White()).fontSize = 80.0f;
    AddText("Hint", {0.5f, 0.0f}, {720, 300}, "SWIPE TO MOVE", kYellow).fontSize = 60.0f;
    Draw();
    EXPECT_TRUE(WritePng(path));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Relative luminance of a read-back colour, for contrast ratios as accessibility guides count.
float Luminance(const Rgba& c) {
    // Undoes the sRGB curve, since the weights below hold for linear light only. They add up to 1,
    // so white gives 1 and black 0.
    auto linear = [](int byte) {
        const float v = static_cast<float>(byte) / 255.0f;
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// Measures the contrast between the lightest and darkest pixel in the label's rectangle. White on
// white gives 1.05 / 1.05 = 1, and a fully black outline would give 1.05 / 0.05 = 21.
TEST_F(UiRenderTest, AnOutlinedLabelStandsOutFromABackgroundOfItsOwnColour) {
    struct Case {
        float outlineWidth;
        bool reads;
    };
    const Case cases[] = {{0.0f, false}, {6.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outlineWidth);
        Image& sheet = AddImage("Sheet", {0.5f, 0.5f}, {720, 1280}, Color::White());
        Text& text = AddText("Words", {0.5f, 0.5f}, {600, 240}, "LEVEL 7", Color::White());
        text.outlineWidth = c.outlineWidth;
        Draw();
        // Each starts at the other's extreme, so the first pixel replaces both.
        float brightest = 0.0f, darkest = 1.0f;
        for (int y = 130; y < 190; ++y) {
            for (int x = 15; x < 165; ++x) {
                const float l = Luminance(PixelAt(x, y));
                brightest = std::max(brightest, l);
                darkest = std::min(darkest, l);
            }
        }
        const float contrast = (brightest + 0.05f) / (darkest + 0.05f);
        // With white present, reaching 4.5 takes a pixel of luminance 0.183 or less, as 1.05 / 4.5
        // - 0.05 is about 0.183.
        EXPECT_EQ(contrast >= 4.5f, c.reads) << contrast;
        world->DestroyImmediate(sheet.node());
        world->DestroyImmediate(text.node());
    }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Shape 0 is the wipe and shape 1 the iris; progress runs from 0, nothing covered, to 1, all
// covered. At 0.5 the wipe's edge stands near column 90, so column 10 is covered and column 170 is
// not.
TEST_F(UiRenderTest, AnImageWithATransitionMaterialDrawsItsWipeAndItsIrisFromProgress) {
    struct Probe {
        int x, y;  // read-back order, from the top
        bool covered;
    };
    struct Case {
        const char* what;
        int shape;
        float progress;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"clear", 1, 0.0f, {{90, 160, false}, {2, 2, false}, {177, 317, false}}},
        {"covered", 0, 1.0f, {{90, 160, true}, {2, 2, true}, {177, 317, true}}},
        // the wipe's edge has swept half way across, from the left
        {"half wipe", 0, 0.5f, {{10, 160, true}, {170, 160, false}}},
        // the iris has closed on the middle: the corners are covered, the middle not yet
        {"half iris", 1, 0.5f, {{90, 160, false}, {2, 2, true}, {177, 317, true}}},
    };
    auto material = Material::Create("UI/Transition");
    ASSERT_NE(material, nullptr);
    Image& cover = AddImage("Cover", {0.5f, 0.5f}, {720, 1280}, Color::White());
    // The image and the test hold the same material, so the values set in the loop reach the next
    // Draw without assigning it again.
    cover.material = material;
    // Red would fail both checks below, black where covered and background where not, so a sprite
    // drawn by mistake cannot go unnoticed.
    cover.SetSprite(Sprite(1, 1, {255, 0, 0, 255}));  // a material draws instead of a picture
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        material->SetInt("_Shape", c.shape);
        material->SetFloat("_Progress", c.progress);
        Draw();
        for (const Probe& p : c.probes) {
            const Rgba seen = PixelAt(p.x, p.y);
            // The cover is black although the image's colour is white, so the black comes from the
            // material and not from the tint.
            EXPECT_EQ(Near(seen, Color::Black(), 8), p.covered) << p.x << "," << p.y << " " << seen;
            if (!p.covered) {
                EXPECT_TRUE(Near(seen, kBackground, 8)) << p.x << "," << p.y << " " << seen;
            }
        }
    }
}

}  // namespace
}  // namespace engine::test
