/*
 * Plays the shipped game through touches and raised game events, then checks what the interface
 * shows and what it asks of the game. InterfaceRig records level requests and hidden hints, and
 * PlayRig adds a run that has been started and ended. Most waits step frames until a panel or the
 * cover changes, with a frame limit so that a change that never comes fails the test instead of
 * hanging it. The scenarios share one concern: a touch, a pause or a screen change must act once,
 * and only on the thing it was meant for.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/TouchTracker.h"
#include "engine/platform/HiddenPause.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/UI/ButtonPressedDisplacement.h"
#include "game/UI/ToggleButtonBehaviour.h"
#include "support/SessionRig.h"

namespace {

// The shipped game in the window's manner, with the level requests it makes written down.
struct InterfaceRig : SessionRig {
    // The handlers go in before the first frames are stepped, so the opening level's own request
    // is recorded too. That is why the expected lists in the tests begin with 0. Both handlers
    // hold `this`, so the rig has to stay where it was built.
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
        // A failed ASSERT leaves only this helper, not the test that called it. Callers that go on
        // to use the panel wrap the call in ASSERT_NO_FATAL_FAILURE to stop there as well.
        ASSERT_GT(FramesUntil([this] { return ui().winPanel->activeInHierarchy(); }, 300), 0);
    }
    // Ends the level through the panel's button: NEXT after a win, RETRY after a loss.
    void EndAndWaitForPanelOf(const std::string& button) {
        if (button == "NextButton") {
            WinAndWaitForPanel();
            return;
        }
        // The loss is brought about from the boss's side: its win is the player's defeat.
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
    // Two taps have landed by now, one to open the menu and one to close it, and neither may have
    // reached the road underneath.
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
    // Index 0 is the level the rig opens with. NEXT must add a request for 1 and RETRY a second
    // one for 0; a press counted twice would leave a third entry in the list.
    const Case cases[] = {{"NextButton", {0, 1}}, {"RetryButton", {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        InterfaceRig rig;
        ASSERT_TRUE(rig.started);
        const bool next = std::string(c.button) == "NextButton";
        ASSERT_NO_FATAL_FAILURE(rig.EndAndWaitForPanelOf(c.button));
        engine::Scenode& panel = next ? *rig.ui().winPanel : *rig.ui().losePanel;
        // Read once the panel is up, so that anything the win or loss itself adds is left out and
        // only the button's effect is measured.
        const int playedBefore = rig.session.assets().levelsPlayed.Value();
        engine::Scenode& button = *panel.Find(c.button);
        rig.Tap(button);
        rig.Frames(3);
        rig.Tap(button);  // the screen is still darkening
        // Long enough for the fade and the request behind it to finish, so a late second request
        // would be in the list when it is compared.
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
    // If both pictures were the same, the comparisons below would pass without the button ever
    // changing.
    EXPECT_FALSE(pause.spritePauseUp == pause.spritePauseDown);
    auto* image = rig.PauseButton().GetComponent<engine::Image>();
    EXPECT_TRUE(image->sprite == pause.spritePauseUp);
    rig.Tap(rig.PauseButton());
    EXPECT_TRUE(image->sprite == pause.spritePauseDown) << "the menu is open";
    // The same button closes the menu again, without going through the panel's Resume.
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
    // The switches sit on the pause panel, which is closed until this tap, and a tap needs them on
    // screen.
    rig.Tap(rig.PauseButton());
    rig.Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scenode& node = *rig.ui().pausePanel->Find(c.name);
        auto* button = node.GetComponent<engine::Button>();
        auto* toggle = node.GetComponent<ToggleButtonBehaviour>();
        EXPECT_FALSE(toggle->pressedSprite.empty());
        EXPECT_EQ(button->transition, engine::Button::Transition::SpriteSwap);
        // A reference, not a copy: the later checks read the label's current words through it
        // after each tap.
        const std::string& words = node.GetComponentInChildren<engine::Text>()->text;
        EXPECT_EQ(words, std::string(c.word) + ": ON") << "a fresh install has it on";
        rig.Tap(node);
        EXPECT_FALSE(c.variable->Value());
        EXPECT_EQ(words, std::string(c.word) + ": OFF");
        EXPECT_TRUE(node.GetComponent<engine::Image>()->sprite == toggle->offSprite);
        // The second tap proves the switch works both ways.
        rig.Tap(node);
        EXPECT_EQ(words, std::string(c.word) + ": ON");
    }
}

}  // namespace

namespace {

TEST(InterfaceScenario, EveryLabelHasARimAndEveryButtonsWordsSinkWhileItIsHeld) {
    InterfaceRig rig;
    ASSERT_TRUE(rig.started);
    // The pause button's parent holds the rest of the interface too, so searching down from it
    // reaches the other labels and buttons.
    engine::Scenode& canvas = *rig.PauseButton().parent();
    std::vector<engine::Text*> texts;
    canvas.GetComponentsInChildren(texts, true);
    // A search that found nothing would make the loop below pass without checking a label. The
    // floor on the number of buttons further down has the same purpose.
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
    // Copied before the finger lands, as the place the words have to return to.
    const engine::Vec2 rest =
        pause.Find("Text")->GetComponent<engine::RectTransform>()->anchoredPosition;
    engine::ScreenRect rect = pause.GetComponent<engine::RectTransform>()->ScreenRectOn(
        SessionRig::kWidth, SessionRig::kHeight);
    const engine::Vec2 middle{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    rig.Finger(engine::TouchPhase::Began, middle);
    // The finger stays on the same spot, so this is a hold and not a drag off the button.
    rig.Finger(engine::TouchPhase::Moved, middle);
    const engine::Vec2 held =
        pause.Find("Text")->GetComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_LT(held.y, rest.y) << "the words sink while held";
    rig.Finger(engine::TouchPhase::Ended, middle);
    // Compared exactly, not within a tolerance: a small remainder left by each press would add up
    // over many presses.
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
        // The fader's image must draw with the very material read below, or the progress values
        // would say nothing about the screen.
        EXPECT_EQ(fader.image->material.get(), &cover);
        EXPECT_FALSE(overlay.activeInHierarchy()) << "nothing covers a level being played";
        std::vector<float> progressAtRequest;
        // Registered after the rig has stepped its first frames, so the opening level's request is
        // not in this list, only the one the button causes. The progress is taken inside the
        // handler because that is the moment the level is swapped.
        rig.session.assets().requestLevel.Register(
            [&](int) { progressAtRequest.push_back(cover.GetFloat("_Progress")); });

        const bool next = std::string(c.button) == "NextButton";
        ASSERT_NO_FATAL_FAILURE(rig.EndAndWaitForPanelOf(c.button));
        rig.Tap(*(next ? rig.ui().winPanel : rig.ui().losePanel)->Find(c.button));
        rig.Frames(5);
        EXPECT_TRUE(overlay.activeInHierarchy());
        EXPECT_EQ(cover.GetInt("_Shape"), c.shape);
        // Strictly between 0 and 1 five frames after the tap: the cover is on its way and has
        // neither jumped shut nor failed to start.
        const float midway = cover.GetFloat("_Progress");
        EXPECT_GT(midway, 0.0f);
        EXPECT_LT(midway, 1.0f);

        ASSERT_GT(rig.FramesUntil([&] { return !progressAtRequest.empty(); }, 120), 0);
        // Comparing with a list of one element checks two things together: there was a single
        // request, and the cover was fully closed when it came.
        EXPECT_EQ(progressAtRequest, std::vector<float>{1.0f}) << "swapped while covered";
        ASSERT_GT(rig.FramesUntil([&] { return !overlay.activeInHierarchy(); }, 120), 0);
        // The cover has to be wound back as well as hidden, since the next fade starts from this
        // value.
        EXPECT_EQ(cover.GetFloat("_Progress"), 0.0f);
        EXPECT_FALSE(rig.ui().winPanel->activeInHierarchy());
        EXPECT_FALSE(rig.ui().losePanel->activeInHierarchy());
    }
}

}  // namespace

namespace {

using engine::TouchPhase;

// A spot on the pause menu's backdrop, clear of its buttons.
constexpr engine::Vec2 kBackdrop{40.0f, SessionRig::kHeight * 0.5f};

// The shipped game with a run under way or over, the screen's covers and the hint in view.
struct PlayRig : InterfaceRig {
    GameAssets& assets() { return session.assets(); }
    bool Running() { return assets().isGamePlayStarted.Value(); }
    bool HintShown() { return ui().tutorial->image->node().activeInHierarchy(); }
    bool Covered() { return ui().fader->image->node().activeInHierarchy(); }
    bool PauseOpen() { return ui().pausePanel->activeInHierarchy(); }
    void TapAt(engine::Vec2 spot) {
        Finger(TouchPhase::Began, spot);
        Finger(TouchPhase::Ended, spot);
    }
    // Ends a run, won or lost as `button` calls for, and presses that button on its panel.
    void PlayThenPress(const std::string& button) {
        TapField();
        Frames(10);
        if (button == "NextButton") {
            // As the finale's win does.
            assets().playerWon.Raise();
            assets().isGamePlayStarted.SetValue(false);
            ASSERT_GT(FramesUntil([this] { return ui().winPanel->activeInHierarchy(); }, 300), 0);
            Tap(*ui().winPanel->Find(button));
        } else {
            // Unlike the win above, the started flag is not cleared by hand here. The callers
            // still expect the run to be over afterwards, so the hit itself has to end it.
            assets().onEnemyHitPlayer.Raise();
            ASSERT_GT(FramesUntil([this] { return ui().losePanel->activeInHierarchy(); }, 300), 0);
            Tap(*ui().losePanel->Find(button));
        }
        ASSERT_TRUE(Covered());
    }
};

TEST(InterfaceScenario, DraggingOnThePauseMenuMovesNothingInPlay) {
    PlayRig rig;
    ASSERT_TRUE(rig.started);
    // A run must be under way before the pause, otherwise a drag that leaked through would have
    // nothing to move and the test would prove little.
    rig.TapField();
    rig.Frames(20);
    rig.Tap(rig.PauseButton());
    ASSERT_TRUE(rig.PauseOpen());
    ASSERT_FALSE(engine::Button::AnyAt(rig.session.world(), kBackdrop));
    PlayerComposition& player = rig.session.player();
    // The three positions are copies taken with the menu already open, so the comparison covers
    // only what the drag does.
    const engine::Vec3 piece = player.piece->transform().localPosition();
    const engine::Vec3 crowd = player.followers->transform().localPosition();
    const engine::Vec3 root = player.root->transform().position();

    rig.Finger(TouchPhase::Began, kBackdrop);
    for (int frame = 0; frame < 30; ++frame) {
        // The finger jumps 200 to the right on the first move and then rests there for the
        // remaining frames, giving play many chances to pick the offset up.
        rig.Finger(TouchPhase::Moved, {kBackdrop.x + 200.0f, kBackdrop.y});
    }
    rig.Finger(TouchPhase::Ended, {kBackdrop.x + 200.0f, kBackdrop.y});
    EXPECT_EQ(player.piece->transform().localPosition(), piece);
    EXPECT_EQ(player.followers->transform().localPosition(), crowd);
    EXPECT_EQ(player.root->transform().position(), root);
    EXPECT_TRUE(rig.PauseOpen());
}

TEST(InterfaceScenario, OnlyATouchOnTheUncoveredLevelStartsTheRunAndTheHintWaitsForIt) {
    struct Case {
        const char* name;
        const char* button;  // pressed on an end panel; none: the pause menu is tried
    };
    const Case cases[] = {
        {"a tap on the pause menu's backdrop", nullptr},
        {"taps while the NEXT iris closes and opens", "NextButton"},
        {"taps while the RETRY wipe closes and opens", "RetryButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRig rig;
        ASSERT_TRUE(rig.started);
        if (c.button == nullptr) {
            rig.Tap(rig.PauseButton());
            rig.TapAt(kBackdrop);
            EXPECT_FALSE(rig.Running()) << "under the open menu";
            rig.Tap(*rig.ui().pausePanel->Find("Resume"));
        } else {
            ASSERT_NO_FATAL_FAILURE(rig.PlayThenPress(c.button));
            int taps = 0;
            // Taps go in for as long as the cover shows, so they fall before, during and after the
            // swap of the level. The limit of 200 ends the loop if the cover never opens, and the
            // ASSERT after it then reports that.
            while (rig.Covered() && taps < 200) {
                rig.TapField();
                ++taps;
            }
            ASSERT_FALSE(rig.Covered());
        }
        // None of the taps so far may have been kept and acted on later, once the level came into
        // view.
        EXPECT_FALSE(rig.Running());
        EXPECT_TRUE(rig.HintShown());
        rig.TapField();
        EXPECT_TRUE(rig.Running()) << "the first touch on the level in sight";
        EXPECT_FALSE(rig.HintShown());
    }
}

TEST(InterfaceScenario, ThePauseButtonComesBackOnlyOnceTheNextLevelIsUncovered) {
    for (const char* button : {"NextButton", "RetryButton"}) {
        SCOPED_TRACE(button);
        PlayRig rig;
        ASSERT_TRUE(rig.started);
        ASSERT_NO_FATAL_FAILURE(rig.PlayThenPress(button));
        int coveredFrames = 0;
        int pauseShownCovered = 0;
        while (rig.Covered() && coveredFrames < 300) {
            // Frames are counted instead of checked one by one, so a button that shows too early
            // gives one message with its number of frames and not hundreds.
            pauseShownCovered += rig.PauseButton().activeInHierarchy() ? 1 : 0;
            rig.Frames(1);
            ++coveredFrames;
        }
        ASSERT_FALSE(rig.Covered());
        EXPECT_EQ(pauseShownCovered, 0) << "of " << coveredFrames << " covered frames";
        EXPECT_TRUE(rig.PauseButton().activeInHierarchy());
        // Being visible is not enough: the button also has to take a tap as soon as the cover is
        // gone.
        rig.Tap(rig.PauseButton());
        EXPECT_TRUE(rig.PauseOpen());
        EXPECT_EQ(rig.ui().fader->fadeMaterial->GetFloat("_Progress"), 0.0f);
    }
}

// Three things can hold the time scale: the slow motion, the pause menu and a hidden window. Each
// case overlaps some of them and gives the scale expected after every step. In the crossed case
// the scale goes to 0.3, then to 0 when hidden. It stays at 0 through pausing, showing again and
// the wait, because the menu still holds it. Resuming gives 1 and not 0.3, since the slow motion
// ran out meanwhile. Saving the scale and writing it back would fail here.
TEST(InterfaceScenario, SlowMotionPauseAndAHiddenWindowEachGiveBackOnlyTheirOwn) {
    enum class Step { Slow, Hide, Show, Pause, Resume, Wait };
    struct Case {
        const char* name;
        std::vector<std::pair<Step, float>> steps;  // each with the time scale just after it
    };
    constexpr float kSlow = 0.3f;
    const Case cases[] = {
        {"hidden during the slow motion, shown after its end",
         {{Step::Slow, kSlow}, {Step::Hide, 0}, {Step::Wait, 0}, {Step::Show, 1}}},
        {"hidden and shown within the slow motion",
         {{Step::Slow, kSlow}, {Step::Hide, 0}, {Step::Show, kSlow}, {Step::Wait, 1}}},
        {"paused during the slow motion, resumed after its end",
         {{Step::Slow, kSlow}, {Step::Pause, 0}, {Step::Wait, 0}, {Step::Resume, 1}}},
        {"paused and resumed within the slow motion",
         {{Step::Slow, kSlow}, {Step::Pause, 0}, {Step::Resume, kSlow}, {Step::Wait, 1}}},
        {"hidden and shown while paused",
         {{Step::Pause, 0}, {Step::Hide, 0}, {Step::Show, 0}, {Step::Resume, 1}}},
        {"paused, hidden, resumed and shown in a crossed order",
         {{Step::Slow, kSlow},
          {Step::Hide, 0},
          {Step::Pause, 0},
          {Step::Show, 0},
          {Step::Wait, 0},
          {Step::Resume, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRig rig;
        ASSERT_TRUE(rig.started);
        // Made anew for each case, so that a hold left over from one order of steps cannot reach
        // the next.
        engine::HiddenPause hidden;
        engine::Time& time = rig.session.world().time();
        for (const auto& [step, scaleAfter] : c.steps) {
            switch (step) {
                case Step::Slow:
                    // Half a second long, so the steps that follow at one frame each still fall
                    // inside it, while a Wait of 60 frames outlasts it.
                    rig.session.finale().slowMotion->Play(kSlow, 0.5f);
                    break;
                case Step::Hide:
                case Step::Show:
                    hidden.SetHidden(step == Step::Hide, time, nullptr);
                    break;
                case Step::Pause:
                case Step::Resume:
                    // The pause button while it shows, the menu's own button otherwise.
                    rig.Tap(step == Step::Pause || !rig.PauseOpen()
                                ? rig.PauseButton()
                                : *rig.ui().pausePanel->Find("Resume"));
                    break;
                case Step::Wait:
                    rig.Frames(60);  // a whole real second, past the slow motion's end
                    break;
            }
            // The scale is read after one more frame, so whoever sets it during a frame has had
            // its turn.
            rig.Frames(1);
            EXPECT_FLOAT_EQ(time.timeScale(), scaleAfter) << static_cast<int>(step);
        }
        // Another second catches a hold or a slow motion that ends late and writes an old scale
        // back.
        rig.Frames(60);
        EXPECT_FLOAT_EQ(time.timeScale(), 1.0f) << "nothing is left holding the game";
    }
}

TEST(InterfaceScenario, APressThatLandsAsAnotherFingerLiftsReachesTheButton) {
    struct Case {
        const char* name;
        int steering;  // the finger that steers and lifts
        int pressing;  // the finger that lands on the pause button in the same frame
    };
    // With 0 and 0 the same finger lifts and lands again within one frame, so its end and its new
    // start must both survive. With 0 and 1 the two belong to different fingers.
    const Case cases[] = {{"the mouse, lifted and pressed again", 0, 0}, {"a second finger", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRig rig;
        ASSERT_TRUE(rig.started);
        // These touches pass through the real tracker instead of the rig's Finger, because the
        // sorting of pointer events into frames is what is being tried.
        engine::TouchTracker tracker;
        std::vector<engine::Touch> touches;
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                // Pointer events gathered since the last call become this frame's touches, and
                // they must be handed to the input before the game steps.
                tracker.BuildFrame(SessionRig::kFrameSeconds, touches);
                rig.session.world().input().SetTouches(touches);
                rig.Frames(1);
            }
        };
        const engine::Vec2 field{SessionRig::kWidth * 0.5f, SessionRig::kHeight * 0.35f};
        tracker.PointerDown(c.steering, field);
        frames(1);
        // The drag makes this a steering finger and not just a tap, and the ten frames let the run
        // get going.
        tracker.PointerMoved(c.steering, {field.x + 40.0f, field.y});
        frames(10);
        ASSERT_TRUE(rig.Running());

        engine::ScreenRect rect =
            rig.PauseButton().GetComponent<engine::RectTransform>()->ScreenRectOn(
                SessionRig::kWidth, SessionRig::kHeight);
        const engine::Vec2 pause{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        // No frame is built between these two calls, which puts the lift and the press into the
        // same one.
        tracker.PointerUp(c.steering, {field.x + 40.0f, field.y});
        tracker.PointerDown(c.pressing, pause);
        // Two frames, so a press that is passed on one frame after the lift still arrives before
        // the finger is raised.
        frames(2);
        tracker.PointerUp(c.pressing, pause);
        frames(2);
        EXPECT_TRUE(rig.PauseOpen());
    }
}

}  // namespace
