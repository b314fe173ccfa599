/*
 * Steps EndPanelBehaviour frame by frame and checks when, how often and whether its win and lose
 * channels are raised. PanelRig connects the component to both channels and a recorder; a test
 * calls ShowWinPanel or ShowLosePanel and then runs frames, since the raise comes on a later frame
 * and not in the call. ScreensRig builds on it with panels, buttons and a level manager, so that
 * the last test can follow a tap from the screen through the button to the level request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/World.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedVar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/LevelManager/LevelManagerDebugger.h"
#include "game/Managers/EndPanelBehaviour.h"
#include "support/ExpectedError.h"
#include "tests/support/EventRecorder.h"

namespace {

using Brevane::Managers::EndPanelBehaviour;

// A frame of 1/32 s keeps the sums exact: half a second is 16 frames.
constexpr float kFrame = 1.0f / 32.0f;

// The win delay refers to a shared variable and the lose delay is a constant, so both kinds of
// value are covered. At 32 frames a second, 0.5 s makes 16 frames and 0.25 s makes 8.
struct PanelRig {
    PanelRig() {
        panels = &world.CreateNode("EndPanels").AddComponent<EndPanelBehaviour>();
        panels->delayToShowWinPanel = engine::ValueRef<float>(winDelay);
        panels->delayToShowLosePanel = engine::ValueRef<float>(0.25f);
        panels->OnActivateWinScreen = &winScreen;
        panels->OnActivateLoseScreen = &loseScreen;
        recorder.Watch(winScreen, "win");
        recorder.Watch(loseScreen, "lose");
        // This frame runs before a test asks for anything, so it is not part of the frame counts
        // expected below.
        world.Frame(kFrame);
    }
    // Frames from now until the channel's raise count reaches `count`; -1 if not within 100.
    int FramesUntil(const char* channel, int count = 1) {
        // The check follows the frame, so 1 means the very next frame, and a count that was
        // already reached still costs one frame. Counts run from the building of the rig, not from
        // this call. A name that is not watched, such as "never", uses up all 100 frames, a little
        // over 3 s, which gives stray raises time to show up.
        for (int n = 1; n <= 100; ++n) {
            world.Frame(kFrame);
            if (recorder.Count(channel) >= count) {
                return n;
            }
        }
        return -1;
    }

    // The world stands before the recorder because the recorder is built from the world's clock,
    // and members are initialised in the order declared.
    engine::World world;
    engine::SharedVar<float> winDelay{"winDelay", 0.5f};
    engine::EventChannel<> winScreen{"winScreen"};
    engine::EventChannel<> loseScreen{"loseScreen"};
    EventRecorder recorder{world.time()};
    EndPanelBehaviour* panels = nullptr;
};

TEST(EndPanelBehaviour, ScreensAreRequestedAfterTheirDelays) {
    struct Case {
        const char* name;
        // Runs on the fresh rig before the panel is requested, since the delay is read at the
        // call.
        std::function<void(PanelRig&)> arrange;
        bool win;
        int frames;
    };
    const std::vector<Case> cases = {
        {"win after the shared delay", [](PanelRig&) {}, true, 16},
        {"lose after its constant", [](PanelRig&) {}, false, 8},
        {"a delay of 0 still waits for a later frame",
         [](PanelRig& r) { r.panels->delayToShowLosePanel = engine::ValueRef<float>(0.0f); }, false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRig rig;
        c.arrange(rig);
        c.win ? rig.panels->ShowWinPanel() : rig.panels->ShowLosePanel();
        // This holds for the zero delay too, which is why that case expects 1 frame and not 0.
        EXPECT_TRUE(rig.recorder.entries().empty()) << "never within the call";
        EXPECT_EQ(rig.FramesUntil(c.win ? "win" : "lose"), c.frames);
        // Another 100 frames would bring out a second raise, or one on the other channel, before
        // the whole sequence is compared.
        rig.FramesUntil("never");
        EXPECT_EQ(rig.recorder.Sequence(), std::vector<std::string>{c.win ? "win" : "lose"});
    }
}

TEST(EndPanelBehaviour, EachCallRaisesOnceAfterTheDelayReadAtTheCall) {
    PanelRig rig;
    rig.panels->ShowWinPanel();
    // Changed while the first request is pending: 0.125 s is 4 frames, and only the next call may
    // see it.
    rig.winDelay.SetValue(0.125f);
    rig.world.Frame(kFrame);
    rig.panels->ShowWinPanel();
    // The first keeps its half second; the second waits its own eighth.
    EXPECT_EQ(rig.FramesUntil("win"), 4);
    // The first request needs 16 frames. One ran before the second call and 4 in the wait above,
    // which leaves 11, so the later request is raised before the earlier one.
    EXPECT_EQ(rig.FramesUntil("win", 2), 11);
    rig.FramesUntil("never");
    EXPECT_EQ(rig.recorder.Count("win"), 2);
}

TEST(EndPanelBehaviour, PausedTimeHoldsTheDelay) {
    PanelRig rig;
    rig.panels->ShowLosePanel();
    rig.world.Frame(kFrame);
    rig.world.time().setTimeScale(0.0f);
    // Forty frames are 1.25 s of unscaled time, five times the delay, so a timer that ignored the
    // time scale would have gone off here.
    for (int i = 0; i < 40; ++i) {
        rig.world.Frame(kFrame);
    }
    EXPECT_EQ(rig.recorder.Count("lose"), 0);
    rig.world.time().setTimeScale(1.0f);
    // Of the 8 frames in 0.25 s, one ran before the pause, so 7 remain.
    EXPECT_EQ(rig.FramesUntil("lose"), 7) << "the remaining scaled time";
}

TEST(EndPanelBehaviour, DestroyedOwnerRaisesNothing) {
    PanelRig rig;
    rig.panels->ShowWinPanel();
    rig.world.Destroy(rig.panels->node());
    // The result is not needed: with nothing raised the wait runs its full 100 frames, well past
    // the 16 the request would have taken.
    rig.FramesUntil("win");
    EXPECT_TRUE(rig.recorder.entries().empty());
}

TEST(EndPanelBehaviour, MissingReferencesAreLoggedAndNothingIsRaised) {
    engine::SharedVar<float>* noVariable = nullptr;
    struct Case {
        const char* name;
        std::function<void(EndPanelBehaviour&)> breakIt;
        bool win;
    };
    const std::vector<Case> cases = {
        {"no win channel", [](EndPanelBehaviour& p) { p.OnActivateWinScreen = nullptr; }, true},
        {"no lose channel", [](EndPanelBehaviour& p) { p.OnActivateLoseScreen = nullptr; }, false},
        {"no win delay", [](EndPanelBehaviour& p) { p.delayToShowWinPanel.reset(); }, true},
        {"lose delay naming no variable",
         [noVariable](EndPanelBehaviour& p) {
             // With useConstant off the value has to come from the variable, and that is null. The
             // reference exists but leads to no delay, unlike the case above, where the reference
             // itself is reset.
             engine::ValueRef<float> unset;
             unset.useConstant = false;
             unset.variable = noVariable;
             p.delayToShowLosePanel = unset;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRig rig;
        c.breakIt(*rig.panels);
        // The capture starts after the rig is built and broken, so the single line counted below
        // comes from the panel call and not from the setup.
        engine::Log::Capture log;
        ExpectedError expected("Missing references: EndPanelBehaviour");
        c.win ? rig.panels->ShowWinPanel() : rig.panels->ShowLosePanel();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing references: EndPanelBehaviour"));
        EXPECT_EQ(log.Lines().size(), 1u);
        // The error must also stop the request, so the usual delays are allowed to pass before
        // checking that no channel was raised.
        rig.FramesUntil("never");
        EXPECT_TRUE(rig.recorder.entries().empty());
    }
}

// The screens as the game lays them out: hidden panels under the canvas that the end-panel
// channels show, each with a button whose click drives the level loop.
struct ScreensRig : PanelRig {
    // The base constructor has already connected the panels and run its frame when this body
    // starts. Handlers registered here capture this, so a rig must stay at the address where it
    // was built.
    ScreensRig() {
        // Starting at 3 makes the two outcomes differ: next level ends at 4, retry stays at 3.
        currentLevel.SetValue(3);
        engine::Scenode& canvas = world.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        win = &Panel(canvas, "WinPanel", "NextButton", next);
        lose = &Panel(canvas, "LosePanel", "RetryButton", retry);
        winScreen.Register([this] { win->SetActive(true); });
        loseScreen.Register([this] { lose->SetActive(true); });

        // Only its next-level call is wanted here; the level loop's start stays off.
        levels = &world.CreateNode("LevelManager")
                      .AddComponent<Brevane::LevelManager::LevelManagerDebugger>();
        levels->setEnabled(false);
        levels->currentLevel = engine::ValueRef<int>(currentLevel);
        levels->requestLevel = &requestLevel;
        levels->unlockedNewLevel = &unlockedNewLevel;
        next->onClick.Add([this] { levels->NextLevelRaise(); });
        // Retry goes straight to the reload channel without the level manager, so the level is
        // left unchanged.
        retry->onClick.Add([this] { reload.Raise(); });
        recorder.Watch(requestLevel, "requestLevel");
        recorder.Watch(unlockedNewLevel, "unlockedNewLevel");
        recorder.Watch(reload, "reload");
    }

    // Builds one full-screen panel with a button on it, returns the panel's node and hands the
    // button back through the last parameter. Both panels get the same layout, so their buttons
    // lie on the same spot and only the visible one may react to a tap.
    engine::Scenode& Panel(engine::Scenode& canvas, const char* name, const char* buttonName,
                           engine::Button*& button) {
        engine::Scenode& panel = world.CreateNode(name, &canvas);
        engine::RectTransform& area = panel.AddComponent<engine::RectTransform>();
        // Anchors from 0 to 1 with no extra size stretch the panel over its whole parent.
        area.anchorMin = {0.0f, 0.0f};
        area.anchorMax = {1.0f, 1.0f};
        area.sizeDelta = {0.0f, 0.0f};
        panel.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
        engine::Scenode& buttonNode = world.CreateNode(buttonName, &panel);
        buttonNode.AddComponent<engine::RectTransform>().sizeDelta = {300.0f, 120.0f};
        buttonNode.AddComponent<engine::Image>();
        button = &buttonNode.AddComponent<engine::Button>();
        // Hiding the panel is enough to hide the button, which is its child and keeps its own
        // active flag.
        panel.SetActive(false);
        return panel;
    }

    // One tap in the middle of the screen, where both buttons sit.
    void Tap() {
        // Press and release are given to separate frames, so the input sees the touch go down
        // before it goes up. The cleared frame after the loop lets the next tap start with no
        // finger down.
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::Touch touch;
            touch.phase = phase;
            // The centre of a 720 by 1280 screen, so the test has to set that size before it taps.
            touch.position = {360.0f, 640.0f};
            world.input().SetTouches({touch});
            world.Frame(kFrame);
        }
        world.input().ClearTouches();
        world.Frame(kFrame);
    }

    engine::SharedVar<int> currentLevel{"currentLevel", 0};
    engine::EventChannel<int> requestLevel{"requestLevel"};
    engine::EventChannel<> unlockedNewLevel{"unlockedNewLevel"};
    engine::EventChannel<> reload{"reload"};
    engine::Scenode* win = nullptr;
    engine::Scenode* lose = nullptr;
    engine::Button* next = nullptr;
    engine::Button* retry = nullptr;
    Brevane::LevelManager::LevelManagerDebugger* levels = nullptr;
};

TEST(EndPanelBehaviour, ShownPanelsButtonsDriveTheLevelLoop) {
    struct Case {
        const char* name;
        bool win;
        std::vector<std::string> afterTap;
        int level;
    };
    const std::vector<Case> cases = {
        {"next level", true, {"win", "unlockedNewLevel", "requestLevel(4)"}, 4},
        {"retry", false, {"lose", "reload"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensRig rig;
        rig.world.input().SetScreenSize(720, 1280);
        // Tapped before a panel is requested: a hidden button that still took input would leave a
        // "reload" or "requestLevel" entry here.
        rig.Tap();
        EXPECT_TRUE(rig.recorder.entries().empty()) << "hidden panels take no taps";
        c.win ? rig.panels->ShowWinPanel() : rig.panels->ShowLosePanel();
        // The raise runs the handler that activates the panel, so the panel is already showing
        // when this wait returns.
        rig.FramesUntil(c.win ? "win" : "lose");
        EXPECT_EQ(rig.win->activeSelf(), c.win);
        EXPECT_EQ(rig.lose->activeSelf(), !c.win);
        rig.Tap();
        // The recorded order counts: the screen first, then the unlock, then the request, which
        // carries the new level as its value.
        EXPECT_EQ(rig.recorder.Sequence(true), c.afterTap);
        EXPECT_EQ(rig.currentLevel.Value(), c.level);
    }
}

}  // namespace
