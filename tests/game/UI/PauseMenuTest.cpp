/*
 * Runs the pause button and its manager in a World with a SettingsStore in a temporary folder. The
 * rig wires the chain: a touch becomes a click, the click goes to the manager, the manager changes
 * isOpen, and a listener on isOpen stops or restarts game time. Stored values have to be written
 * before Create, because the audio and vibration switches are restored during that call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "engine/scene/World.h"
#include "engine/shared/EventChannel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PauseBehaviour.h"
#include "game/UI/PauseMangerBehaviour.h"
#include "game/UI/ToggleButtonBehaviour.h"
#include "tests/support/TempDir.h"

namespace {

const engine::Sprite kUp(1, 1, {1, 1, 1, 255});
const engine::Sprite kDown(1, 1, {2, 2, 2, 255});
const engine::Sprite kOn(1, 1, {3, 3, 3, 255});
const engine::Sprite kOff(1, 1, {4, 4, 4, 255});

// The pause button at the top right of a 720x1280 screen, wired as the game wires it: a click
// opens or closes the menu, and the open flag stops or restarts game time.
struct PauseRig {
    // The world is handed a pointer to settings, which is declared before it and so destroyed
    // after it. The listeners are registered before Create so that notifications made during
    // creation are counted.
    explicit PauseRig(const std::filesystem::path& folder, bool hideOnEndScreen = true)
        : settings(folder), isToHideOnEndScreen("hide", hideOnEndScreen) {
        world.setSettings(&settings);
        world.input().SetScreenSize(720, 1280);
        onOpenPanel.Register([this] { panelEvents.push_back("open"); });
        onClosePanel.Register([this] { panelEvents.push_back("close"); });
        audioStatus.Register([this](bool) { ++audioNotifications; });
    }

    void Create() {
        // The manager's pointers are filled in after AddComponent but still inside the Build
        // callback; the switches are restored through them by the time Create returns, without a
        // frame being played.
        world.Build([&] {
            engine::Scenode& canvas = world.CreateNode("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::Scenode& buttonNode = world.CreateNode("PauseButton", &canvas);
            auto& rect = buttonNode.AddComponent<engine::RectTransform>();
            rect.SetAnchor({1, 1});
            rect.sizeDelta = {100, 100};
            image = &buttonNode.AddComponent<engine::Image>();
            auto& button = buttonNode.AddComponent<engine::Button>();
            manager = &buttonNode.AddComponent<PauseMangerBehaviour>();
            manager->onOpenPanel = &onOpenPanel;
            manager->onClosePanel = &onClosePanel;
            manager->isOpen = &isOpen;
            manager->AudioStatus = &audioStatus;
            manager->VibrationStatus = &vibrationStatus;
            manager->isToHideOnEndScreen = &isToHideOnEndScreen;
            manager->spritePauseUp = kUp;
            manager->spritePauseDown = kDown;
            manager->imageButtonPause = image;
            button.onClick.Add([this] { manager->ClickedPauseButton(); });
            auto& pause = buttonNode.AddComponent<PauseBehaviour>();
            isOpen.Register([&pause](bool open) { pause.SetPauseState(open); });
        });
    }

    // Presses and releases at the same spot in two successive frames. A test that plays further
    // frames clears the touches itself.
    void TapPauseButton() {
        Frame(engine::TouchPhase::Began);
        Frame(engine::TouchPhase::Ended);
    }
    void Frame(engine::TouchPhase phase) {
        engine::Touch touch;
        touch.phase = phase;
        // This is 50 pixels in from the right and the top edge (720 - 50, 1280 - 50), with y
        // counting up from the bottom.
        touch.position = {670, 1230};
        world.input().SetTouches({touch});
        world.Frame(1.0f / 60.0f);
    }

    engine::SettingsStore settings;
    engine::World world;
    engine::EventChannel<> onOpenPanel;
    engine::EventChannel<> onClosePanel;
    engine::SharedVar<bool> isOpen{"isOpen", false};
    engine::SharedVar<bool> audioStatus{"audioStatus", false};
    engine::SharedVar<bool> vibrationStatus{"vibrationStatus", false};
    engine::SharedConst<bool> isToHideOnEndScreen;
    engine::Image* image = nullptr;
    PauseMangerBehaviour* manager = nullptr;
    std::vector<std::string> panelEvents;
    int audioNotifications = 0;
};

TEST(PauseMangerBehaviourTest, RestoresTheSwitchesAtCreationAndSavesThemBack) {
    struct Case {
        const char* name;
        // An empty optional leaves the key out of the store, as on a fresh install; both switches
        // then come up on.
        std::optional<int> storedAudio, storedVibration;
        bool audio, vibration;
    };
    const Case cases[] = {
        {"fresh install", {}, {}, true, true},
        {"both on", 1, 1, true, true},
        {"audio off", 0, 1, false, true},
        {"vibration off", 1, 0, true, false},
        {"a value other than 1 is off", 2, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        PauseRig rig(folder.path());
        if (c.storedAudio) {
            rig.settings.SetInt("audioON", *c.storedAudio);
        }
        if (c.storedVibration) {
            rig.settings.SetInt("vibrationON", *c.storedVibration);
        }
        rig.Create();
        EXPECT_EQ(rig.audioStatus.Value(), c.audio);
        EXPECT_EQ(rig.vibrationStatus.Value(), c.vibration);
        // One notification is expected even for "audio off", where the flag was false already, so
        // listeners hear the restored value whether or not it changed.
        EXPECT_EQ(rig.audioNotifications, 1);

        rig.manager->Save();
        // The fallback -9 equals no expected value, so a key that Save did not write fails the
        // check. A stored 2 reads as off and is saved back as 0.
        EXPECT_EQ(rig.settings.GetInt("audioON", -9), c.audio ? 1 : 0);
        EXPECT_EQ(rig.settings.GetInt("vibrationON", -9), c.vibration ? 1 : 0);
    }
}

TEST(PauseMangerBehaviourTest, ASwitchToggledAndSavedIsOffAfterARestart) {
    TempDir folder;
    {
        // The block ends the first rig before the second opens the same folder, so the switch can
        // travel only through the saved settings. Audio starts on, as nothing is stored, and
        // Toggle turns it off.
        PauseRig rig(folder.path());
        rig.Create();
        auto& toggle = rig.world.CreateNode("AudioToggle").AddComponent<ToggleButtonBehaviour>();
        toggle.toggleVariable = &rig.audioStatus;
        toggle.Toggle();
        rig.manager->Save();
    }
    PauseRig restarted(folder.path());
    restarted.Create();
    EXPECT_FALSE(restarted.audioStatus.Value());
    EXPECT_TRUE(restarted.vibrationStatus.Value());
}

TEST(PauseMangerBehaviourTest, TappingThePauseButtonOpensThenClosesAndStopsTimeMeanwhile) {
    TempDir folder;
    PauseRig rig(folder.path());
    rig.Create();
    // A scale other than 1 shows that closing brings back the scale in force before the pause, not
    // a fixed 1.
    rig.world.time().setTimeScale(0.5f);

    rig.TapPauseButton();
    EXPECT_TRUE(rig.isOpen.Value());
    EXPECT_TRUE(rig.image->sprite == kDown);
    EXPECT_EQ(rig.world.time().timeScale(), 0.0f);

    rig.TapPauseButton();
    EXPECT_FALSE(rig.isOpen.Value());
    EXPECT_TRUE(rig.image->sprite == kUp);
    EXPECT_EQ(rig.world.time().timeScale(), 0.5f) << "the scale the pause found";
    EXPECT_EQ(rig.panelEvents, (std::vector<std::string>{"open", "close"}));
}

TEST(PauseMangerBehaviourTest, GameTimeStandsStillWhilePaused) {
    TempDir folder;
    PauseRig rig(folder.path());
    rig.Create();
    rig.TapPauseButton();
    // Taken after the tap, as time still runs until the pause. At scale 0 a frame adds nothing, so
    // exact equality holds after 30 frames.
    const float before = rig.world.time().time();
    for (int i = 0; i < 30; ++i) {
        rig.world.input().ClearTouches();
        rig.world.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(rig.world.time().time(), before);
}

TEST(PauseMangerBehaviourTest, EndScreensHideThePauseButtonOnlyWhenConfigured) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hide" : "keep");
        TempDir folder;
        PauseRig rig(folder.path(), hide);
        rig.Create();
        rig.manager->HideOnEndScreen();
        // The image shares its node with the button, so this checks that the whole button is
        // switched off or kept.
        EXPECT_EQ(rig.image->node().activeSelf(), !hide);
        // A hidden pause button can no longer be tapped.
        rig.TapPauseButton();
        EXPECT_EQ(rig.isOpen.Value(), !hide);
    }
}

}  // namespace
