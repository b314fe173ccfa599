#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/ButtonPressedDisplacement.h"
#include "game/UI/ToggleButtonBehaviour.h"
#include "support/SessionRig.h"

namespace {

// The shipped game in the window's manner, with the level requests it makes written down.
struct InterfaceRig : SessionRig {
    InterfaceRig() {
        session.assets().requestLevel.Register([this](int index) { requests.push_back(index); });
        session.assets().hideTutorial.Register([this] { ++hintsHidden; });
        Frames(3);
    }
    InterfaceComposition& ui() { return session.interface(); }
    engine::Scenode& PauseButton() { return ui().pauseMenu->node(); }
    // Wins the level being played and waits for its panel.
    void WinAndWaitForPanel() {
        session.assets().playerWon.Raise();
        ASSERT_GT(FramesUntil([this] { return ui().winPanel->activeInHierarchy(); }, 300), 0);
    }
    // Ends the level through the panel's button: NEXT after a win, RETRY after a loss.
    void EndAndWaitForPanelOf(const std::string& button) {
        if (button == "NextButton") {
            WinAndWaitForPanel();
            return;
        }
        session.assets().bossWon.Raise();
        ASSERT_GT(FramesUntil([this] { return ui().losePanel->activeInHierarchy(); }, 300), 0);
    }

    std::vector<int> requests;
    int hintsHidden = 0;
};

TEST(InterfaceScenario, ATapOnAButtonBelongsToTheButtonAndDoesNotStartTheRun) {
    InterfaceRig rig;
    ASSERT_TRUE(rig.started);
    rig.Tap(rig.PauseButton());
    EXPECT_TRUE(rig.ui().pausePanel->activeInHierarchy()) << "the button took the tap";
    rig.Tap(*rig.ui().pausePanel->Find("Resume"));
    EXPECT_FALSE(rig.ui().pausePanel->activeInHierarchy());
    EXPECT_FALSE(rig.session.assets().isGamePlayStarted.Value());
    EXPECT_EQ(rig.hintsHidden, 0) << "the hint stays up until the run starts";

    rig.TapField();
    EXPECT_TRUE(rig.session.assets().isGamePlayStarted.Value()) << "a tap on the road starts it";
    EXPECT_EQ(rig.hintsHidden, 1);
}

TEST(InterfaceScenario, TwoTapsOnNextOrRetryDuringTheFadeMoveOnOnce) {
    struct Case {
        const char* button;
        std::vector<int> requests;  // after the level's first request
    };
    const Case cases[] = {{"NextButton", {0, 1}}, {"RetryButton", {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        InterfaceRig rig;
        ASSERT_TRUE(rig.started);
        const bool next = std::string(c.button) == "NextButton";
        ASSERT_NO_FATAL_FAILURE(rig.EndAndWaitForPanelOf(c.button));
        engine::Scenode& panel = next ? *rig.ui().winPanel : *rig.ui().losePanel;
        const int playedBefore = rig.session.assets().levelsPlayed.Value();
        engine::Scenode& button = *panel.Find(c.button);
        rig.Tap(button);
        rig.Frames(3);
        rig.Tap(button);  // the screen is still darkening
        rig.Frames(90);
        EXPECT_EQ(rig.requests, c.requests);
        EXPECT_EQ(rig.session.assets().levelsPlayed.Value(), playedBefore + (next ? 1 : 0));
    }
}

TEST(InterfaceScenario, ThePauseButtonComesBackWithTheNextLevel) {
    InterfaceRig rig;
    ASSERT_TRUE(rig.started);
    rig.WinAndWaitForPanel();
    EXPECT_FALSE(rig.PauseButton().activeInHierarchy()) << "hidden on the end screen";
    rig.Tap(*rig.ui().winPanel->Find("NextButton"));
    rig.Frames(60);
    EXPECT_TRUE(rig.PauseButton().activeInHierarchy()) << "back for the next level";
    rig.Tap(rig.PauseButton());
    EXPECT_TRUE(rig.ui().pausePanel->activeInHierarchy());
}

TEST(InterfaceScenario, ThePauseButtonShowsWhetherTheMenuIsOpen) {
    InterfaceRig rig;
    ASSERT_TRUE(rig.started);
    PauseMangerBehaviour& pause = *rig.ui().pauseMenu;
    ASSERT_FALSE(pause.spritePauseUp.empty());
    ASSERT_FALSE(pause.spritePauseDown.empty());
    EXPECT_FALSE(pause.spritePauseUp == pause.spritePauseDown);
    auto* image = rig.PauseButton().GetComponent<engine::Image>();
    EXPECT_TRUE(image->sprite == pause.spritePauseUp);
    rig.Tap(rig.PauseButton());
    EXPECT_TRUE(image->sprite == pause.spritePauseDown) << "the menu is open";
    rig.Tap(rig.PauseButton());
    EXPECT_TRUE(image->sprite == pause.spritePauseUp);
}

TEST(InterfaceScenario, EachSwitchReadsOnOrOffAndHasAPressedPicture) {
    InterfaceRig rig;
    ASSERT_TRUE(rig.started);
    struct Case {
        const char* name;
        engine::SharedVar<bool>* variable;
        const char* word;
    };
    const Case cases[] = {{"AudioToggle", &rig.session.assets().audioStatus, "SOUND"},
                          {"VibrationToggle", &rig.session.assets().vibrationStatus, "VIBRATION"}};
    rig.Tap(rig.PauseButton());
    rig.Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scenode& node = *rig.ui().pausePanel->Find(c.name);
        auto* button = node.GetComponent<engine::Button>();
        auto* toggle = node.GetComponent<ToggleButtonBehaviour>();
        EXPECT_FALSE(toggle->pressedSprite.empty());
        EXPECT_EQ(button->transition, engine::Button::Transition::SpriteSwap);
        const std::string& words = node.GetComponentInChildren<engine::Text>()->text;
        EXPECT_EQ(words, std::string(c.word) + ": ON") << "a fresh install has it on";
        rig.Tap(node);
        EXPECT_FALSE(c.variable->Value());
        EXPECT_EQ(words, std::string(c.word) + ": OFF");
        EXPECT_TRUE(node.GetComponent<engine::Image>()->sprite == toggle->offSprite);
        rig.Tap(node);
        EXPECT_EQ(words, std::string(c.word) + ": ON");
    }
}

}  // namespace

namespace {

TEST(InterfaceScenario, EveryLabelHasARimAndEveryButtonsWordsSinkWhileItIsHeld) {
    InterfaceRig rig;
    ASSERT_TRUE(rig.started);
    engine::Scenode& canvas = *rig.PauseButton().parent();
    std::vector<engine::Text*> texts;
    canvas.GetComponentsInChildren(texts, true);
    ASSERT_GE(texts.size(), 8u);
    for (const engine::Text* text : texts) {
        EXPECT_GT(text->outlineWidth, 0.0f) << text->node().name() << " " << text->text;
    }
    std::vector<engine::Button*> buttons;
    canvas.GetComponentsInChildren(buttons, true);
    ASSERT_GE(buttons.size(), 6u);
    for (const engine::Button* button : buttons) {
        EXPECT_NE(button->node().GetComponent<Brevane::ButtonPressedDisplacement>(), nullptr)
            << button->node().name();
    }

    engine::Scenode& pause = rig.PauseButton();
    const engine::Vec2 rest =
        pause.Find("Text")->GetComponent<engine::RectTransform>()->anchoredPosition;
    engine::ScreenRect rect = pause.GetComponent<engine::RectTransform>()->ScreenRectOn(
        SessionRig::kWidth, SessionRig::kHeight);
    const engine::Vec2 middle{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    rig.Finger(engine::TouchPhase::Began, middle);
    rig.Finger(engine::TouchPhase::Moved, middle);
    const engine::Vec2 held =
        pause.Find("Text")->GetComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_LT(held.y, rest.y) << "the words sink while held";
    rig.Finger(engine::TouchPhase::Ended, middle);
    EXPECT_EQ(pause.Find("Text")->GetComponent<engine::RectTransform>()->anchoredPosition.y,
              rest.y);
}

}  // namespace

namespace {

TEST(InterfaceScenario, NextAndRetrySwapTheLevelBehindTheCoversShapeAndUncoverOnceItHasLoaded) {
    struct Case {
        const char* button;
        int shape;  // the cover's "_Shape": 1 iris, 0 wipe
    };
    const Case cases[] = {{"NextButton", 1}, {"RetryButton", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        InterfaceRig rig;
        ASSERT_TRUE(rig.started);
        auto& fader = *rig.ui().fader;
        engine::Material& cover = *fader.fadeMaterial;
        engine::Scenode& overlay = fader.image->node();
        EXPECT_EQ(fader.image->material.get(), &cover);
        EXPECT_FALSE(overlay.activeInHierarchy()) << "nothing covers a level being played";
        std::vector<float> progressAtRequest;
        rig.session.assets().requestLevel.Register(
            [&](int) { progressAtRequest.push_back(cover.GetFloat("_Progress")); });

        const bool next = std::string(c.button) == "NextButton";
        ASSERT_NO_FATAL_FAILURE(rig.EndAndWaitForPanelOf(c.button));
        rig.Tap(*(next ? rig.ui().winPanel : rig.ui().losePanel)->Find(c.button));
        rig.Frames(5);
        EXPECT_TRUE(overlay.activeInHierarchy());
        EXPECT_EQ(cover.GetInt("_Shape"), c.shape);
        const float midway = cover.GetFloat("_Progress");
        EXPECT_GT(midway, 0.0f);
        EXPECT_LT(midway, 1.0f);

        ASSERT_GT(rig.FramesUntil([&] { return !progressAtRequest.empty(); }, 120), 0);
        EXPECT_EQ(progressAtRequest, std::vector<float>{1.0f}) << "swapped while covered";
        ASSERT_GT(rig.FramesUntil([&] { return !overlay.activeInHierarchy(); }, 120), 0);
        EXPECT_EQ(cover.GetFloat("_Progress"), 0.0f);
        EXPECT_FALSE(rig.ui().winPanel->activeInHierarchy());
        EXPECT_FALSE(rig.ui().losePanel->activeInHierarchy());
    }
}

}  // namespace
