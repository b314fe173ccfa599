/*
 * Draws a tutorial hint through the renderer and checks it by the colour of single pixels. The
 * fixture builds a canvas with a picture and a text group, hands both to a TutorialManager, and
 * keeps the shared variables and pictures that the manager points to. The test calls Show, draws
 * and samples, then calls Hide and draws again, since pixels change only with a new Draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Text.h"
#include "engine/shared/SharedVar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Procedural/UiSprites.h"
#include "game/UI/TutorialManager.h"
#include "game/UI/TutorialType.h"
#include "tests/engine/render/RenderTestContext.h"

namespace {

using engine::test::RenderTestContext;

const engine::Color kHintColor{1.0f, 0.85f, 0.2f, 1.0f};

// Half the reference screen: the 240x160 hint covers 120x80 pixels around the centre.
class TutorialHintOnScreen : public RenderTestContext {
protected:
    TutorialHintOnScreen() : RenderTestContext(360, 640) {}

    void SetUp() override {
        RenderTestContext::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // scene would be built on a context that was not set up.
        if (IsSkipped()) {
            return;
        }
        frames.sprites = UiSprites::SwipeHintFrames();
        frames.times.assign(frames.sprites.size(), 15.0f);
        frames.text = "SWIPE TO MOVE";
        engine::Scenode& canvas = world->CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Scenode& hint = world->CreateNode("Hint", &canvas);
        hint.AddComponent<engine::RectTransform>();
        auto& image = hint.AddComponent<engine::Image>();
        engine::Scenode& textGroup = world->CreateNode("HintText", &canvas);
        auto& textRect = textGroup.AddComponent<engine::RectTransform>();
        textRect.anchoredPosition = {0, -160};
        textRect.sizeDelta = {720, 100};
        engine::Scenode& words = world->CreateNode("Words", &textGroup);
        auto& wordsRect = words.AddComponent<engine::RectTransform>();
        // Anchors on opposite corners with no extra size make the words fill their 720 by 100
        // group.
        wordsRect.anchorMin = {0, 0};
        wordsRect.anchorMax = {1, 1};
        wordsRect.sizeDelta = {0, 0};
        auto& text = words.AddComponent<engine::Text>();
        manager = &canvas.AddComponent<TutorialManager>();
        manager->tutorialColor = kHintColor;
        manager->speedMultiplier = &speed;
        manager->isToShowTutorialText = &showText;
        manager->tutorialType = &frames;
        manager->image = &image;
        manager->tutorialTextUI = &text;
    }

    // Where a point of the hint picture (pixels from its top-left) lands, top-down.
    static std::pair<int, int> OnScreen(float x, float y) {
        // The hint's top-left is 60 left of and 40 above the centre (180, 320), which gives (120,
        // 280). Picture point (240, 160) lands at (240, 360).
        return {120 + static_cast<int>(x * 0.5f), 280 + static_cast<int>(y * 0.5f)};
    }

    bool FingerDrawnAt(int frame) const {
        auto [x, y] = OnScreen(UiSprites::SwipeFingerX(frame), UiSprites::SwipeFingerY());
        return Near(PixelAt(x, y), kHintColor, 8);
    }

    engine::SharedVar<float> speed{"speed", 1.0f};
    engine::SharedVar<bool> showText{"showText", true};
    TutorialType frames;
    TutorialManager* manager = nullptr;
};

TEST_F(TutorialHintOnScreen, FirstPictureShowsTheFingerAtTheLeftInTheHintColourUntilHidden) {
    manager->Show();
    Draw();
    if (const char* path = std::getenv("GAMBIT_UI_PNG")) {
        WritePng(path);
    }
    EXPECT_TRUE(FingerDrawnAt(0));
    // The third picture's finger spot must lack the hint colour, which shows that one picture is
    // drawn and not several.
    EXPECT_FALSE(FingerDrawnAt(2));
    auto [arrowX, arrowY] = OnScreen(UiSprites::kSwipeWidth * 0.5f, UiSprites::SwipeArrowY());
    EXPECT_TRUE(Near(PixelAt(arrowX, arrowY), kHintColor, 8)) << PixelAt(arrowX, arrowY);
    EXPECT_EQ(renderer->lastFrame().uiElementsDrawn, 2);  // the picture and its text

    manager->Hide();
    Draw();
    EXPECT_FALSE(FingerDrawnAt(0));
    EXPECT_EQ(renderer->lastFrame().uiElementsDrawn, 0);
}

}  // namespace
